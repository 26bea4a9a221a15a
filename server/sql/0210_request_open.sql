-- Opens a request's transaction for a signed-in caller in one statement: the session must still
-- exist (a signed-out session or a deleted account ends its access tokens), then the caller's role,
-- the time limit, the claims and the read's facts are set for the transaction. A missing session
-- raises QV401 and sets nothing, so statements sent behind this one in the same round trip do not run.
-- Re-runnable.

CREATE OR REPLACE FUNCTION auth.open_request(p_session uuid, p_user uuid, p_role text, p_claims text,
                                             p_query text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM auth.sessions WHERE id = p_session AND user_id = p_user) THEN
    RAISE EXCEPTION 'session ended' USING ERRCODE = 'QV401';
  END IF;
  PERFORM set_config('statement_timeout', '30s', true), set_config('request.jwt.claims', p_claims, true),
          set_config('request.query', p_query, true);
  PERFORM set_config('role', p_role, true);
END $$;

REVOKE ALL ON FUNCTION auth.open_request(uuid, uuid, text, text, text) FROM PUBLIC;
