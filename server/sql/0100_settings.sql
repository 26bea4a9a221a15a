-- Feedback, personal API tokens and OAuth grants of the signed-in user. Re-runnable.

CREATE INDEX IF NOT EXISTS user_feedback_user_created ON public.user_feedback (user_id, created_at);
CREATE INDEX IF NOT EXISTS api_tokens_user ON public.api_tokens (user_id);
CREATE INDEX IF NOT EXISTS oauth_grants_user ON public.oauth_grants (user_id);

-- Feedback: idempotent on the request id, at most five new rows per user and hour.
CREATE OR REPLACE FUNCTION public.submit_feedback(p_id uuid, p_category text, p_title text, p_details text,
                                                  p_platform text, p_version text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_uid uuid := api.require_user();
  v_title text := btrim(coalesce(p_title, ''));
  v_details text := btrim(coalesce(p_details, ''));
  v_owner uuid;
BEGIN
  IF p_id IS NULL THEN
    RAISE EXCEPTION 'invalid feedback id';
  END IF;
  SELECT user_id INTO v_owner FROM user_feedback WHERE id = p_id;
  IF FOUND THEN
    IF v_owner = v_uid THEN
      RETURN;  -- a retry of a request that already arrived
    END IF;
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  IF v_title = '' OR char_length(v_title) > 160 THEN
    RAISE EXCEPTION 'invalid feedback title';
  END IF;
  IF v_details = '' OR char_length(v_details) > 4000 THEN
    RAISE EXCEPTION 'invalid feedback details';
  END IF;
  IF char_length(coalesce(p_category, '')) > 40 OR char_length(coalesce(p_platform, '')) > 40
     OR char_length(coalesce(p_version, '')) > 80 THEN
    RAISE EXCEPTION 'invalid feedback metadata';
  END IF;
  -- Serialise one user's submissions so the hourly count cannot be raced past.
  PERFORM pg_advisory_xact_lock(hashtextextended('feedback:' || v_uid::text, 0));
  IF (SELECT count(*) FROM user_feedback
      WHERE user_id = v_uid AND created_at > now() - interval '1 hour') >= 5 THEN
    RAISE EXCEPTION '提交较频繁，请一小时后再试';
  END IF;
  INSERT INTO user_feedback (id, user_id, category, title, details, platform, version)
  VALUES (p_id, v_uid, coalesce(p_category, ''), v_title, v_details, coalesce(p_platform, ''),
          coalesce(p_version, ''));
END
$$;

CREATE OR REPLACE FUNCTION api.token_limit() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 10 $$;

-- The caller's unrevoked tokens, expired ones included; never the token or its hash.
CREATE OR REPLACE FUNCTION public.my_api_tokens()
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_uid uuid := api.require_user();
BEGIN
  RETURN jsonb_build_object(
    'limit', api.token_limit(),
    'tokens', coalesce((
      SELECT jsonb_agg(jsonb_build_object(
               'id', t.id, 'name', t.name, 'prefix', t.prefix, 'scopes', to_jsonb(t.scopes),
               'expires_at', CASE WHEN t.expires_at IS NULL THEN NULL ELSE api.ts(t.expires_at) END,
               'last_used_at', CASE WHEN t.last_used_at IS NULL THEN NULL ELSE api.ts(t.last_used_at) END,
               'created_at', api.ts(t.created_at),
               'expired', coalesce(t.expires_at <= now(), false))
             ORDER BY t.created_at DESC, t.id)
      FROM api_tokens t WHERE t.user_id = v_uid AND t.revoked_at IS NULL), '[]'::jsonb));
END
$$;

CREATE OR REPLACE FUNCTION public.my_oauth_grants()
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_uid uuid := api.require_user();
BEGIN
  RETURN coalesce((
    SELECT jsonb_agg(jsonb_build_object(
             'id', g.id, 'name', g.client_name, 'scopes', to_jsonb(g.scopes),
             'created_at', api.ts(g.created_at),
             'last_used_at', CASE WHEN g.last_used_at IS NULL THEN NULL ELSE api.ts(g.last_used_at) END)
           ORDER BY g.created_at DESC, g.id)
    FROM oauth_grants g WHERE g.user_id = v_uid AND g.revoked_at IS NULL), '[]'::jsonb);
END
$$;

-- A new token "qvp_" + 40 base62 characters; only its SHA-256 and its first 12 characters are kept.
CREATE OR REPLACE FUNCTION public.create_api_token(p_name text, p_scopes text[], p_expires_in_days integer DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_uid uuid := api.require_user();
  v_name text := btrim(coalesce(p_name, ''));
  v_scopes text[];
  v_token text;
BEGIN
  IF v_name = '' OR char_length(v_name) > 60 THEN
    RAISE EXCEPTION 'invalid token name';
  END IF;
  IF p_scopes IS NULL OR cardinality(p_scopes) = 0 OR array_position(p_scopes, NULL) IS NOT NULL
     OR NOT (p_scopes <@ ARRAY['projects:read', 'projects:write', 'shots:write']) THEN
    RAISE EXCEPTION 'invalid token scopes';
  END IF;
  IF p_expires_in_days IS NOT NULL AND p_expires_in_days NOT IN (30, 90) THEN
    RAISE EXCEPTION 'invalid token expiry';
  END IF;
  -- Canonical order read, write, shots; duplicates dropped.
  SELECT array_agg(s ORDER BY array_position(ARRAY['projects:read', 'projects:write', 'shots:write'], s))
    INTO v_scopes FROM (SELECT DISTINCT unnest(p_scopes) AS s) d;
  PERFORM pg_advisory_xact_lock(hashtextextended('api_tokens:' || v_uid::text, 0));
  IF (SELECT count(*) FROM api_tokens WHERE user_id = v_uid AND revoked_at IS NULL
        AND (expires_at IS NULL OR expires_at > now())) >= api.token_limit() THEN
    RAISE EXCEPTION 'token_limit_reached';
  END IF;
  v_token := 'qvp_' || api.new_token(40);
  INSERT INTO api_tokens (user_id, name, prefix, token_hash, scopes, expires_at)
  VALUES (v_uid, v_name, left(v_token, 12), encode(digest(v_token, 'sha256'), 'hex'), v_scopes,
          CASE WHEN p_expires_in_days IS NULL THEN NULL
               ELSE api.now_ms() + make_interval(days => p_expires_in_days) END);
  RETURN jsonb_build_object('token', v_token);
END
$$;

CREATE OR REPLACE FUNCTION public.revoke_api_token(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_uid uuid := api.require_user();
  v_owner uuid;
BEGIN
  SELECT user_id INTO v_owner FROM api_tokens WHERE id = p_id;
  IF NOT FOUND OR v_owner IS DISTINCT FROM v_uid THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  UPDATE api_tokens SET revoked_at = coalesce(revoked_at, api.now_ms()) WHERE id = p_id;
END
$$;

CREATE OR REPLACE FUNCTION public.revoke_oauth_grant(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_uid uuid := api.require_user();
  v_owner uuid;
BEGIN
  SELECT user_id INTO v_owner FROM oauth_grants WHERE id = p_id;
  IF NOT FOUND OR v_owner IS DISTINCT FROM v_uid THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  UPDATE oauth_grants SET revoked_at = coalesce(revoked_at, api.now_ms()) WHERE id = p_id;
END
$$;

REVOKE ALL ON FUNCTION api.token_limit() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.token_limit() TO authenticated, service_role;
REVOKE ALL ON FUNCTION public.submit_feedback(uuid, text, text, text, text, text), public.my_api_tokens(),
  public.my_oauth_grants(), public.create_api_token(text, text[], integer), public.revoke_api_token(uuid),
  public.revoke_oauth_grant(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.submit_feedback(uuid, text, text, text, text, text), public.my_api_tokens(),
  public.my_oauth_grants(), public.create_api_token(text, text[], integer), public.revoke_api_token(uuid),
  public.revoke_oauth_grant(uuid) TO authenticated, service_role;
