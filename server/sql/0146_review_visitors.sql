-- Feedback through review links, fair to reviewers who share an address (an office behind one
-- router): the page gives each visitor an id of its own, issued and signed by the gateway
-- ("request.review_visitor", set from the visitor's cookie once its signature holds). A visitor
-- may leave a few an hour, as before; an address, all its visitors together, eight times that;
-- and within a day never more than a quarter of what the version takes of that kind. Ids new to
-- the database count against their address (eight an hour): past that, new ones share the
-- address's own share, so a client taking a new id for every post gains nothing. Every limit
-- ends with its hour or its day.

ALTER TABLE api.review_feedback_senders ADD COLUMN IF NOT EXISTS address text;  -- digest of the address
CREATE INDEX IF NOT EXISTS review_feedback_senders_address_idx
  ON api.review_feedback_senders (review_id, address, kind, created_at);

CREATE TABLE IF NOT EXISTS api.review_visitors (
  visitor    text PRIMARY KEY,
  address    text NOT NULL,  -- digest of the address it first posted from
  first_seen timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS review_visitors_address_idx ON api.review_visitors (address, first_seen);
REVOKE ALL ON api.review_visitors FROM PUBLIC, anon, authenticated, service_role;

CREATE OR REPLACE FUNCTION api.review_feedback_store(p_token text, p_author_name text, p_shot_id text,
                                                     p_kind text, p_body text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE;
  shot uuid := api.try_uuid(nullif(p_shot_id, ''));
  name text := btrim(coalesce(p_author_name, ''));
  body text := btrim(coalesce(p_body, ''));
  v_addr text := coalesce(nullif(current_setting('request.client_addr', true), ''), 'unknown');
  v_visitor text := coalesce(current_setting('request.review_visitor', true), '');
  v_address text := encode(digest(v_addr, 'sha256'), 'hex');
  v_sender text := encode(digest(CASE WHEN v_visitor = '' THEN v_addr ELSE v_addr || '|' || v_visitor END,
                                 'sha256'), 'hex');
  capacity integer := CASE p_kind WHEN 'approved' THEN 200 ELSE 2000 END;
  per_hour integer := CASE p_kind WHEN 'approved' THEN 5 ELSE 120 END;
  mine integer;
  from_address integer;
  held integer;
  new_id uuid;
BEGIN
  SELECT * INTO r FROM project_reviews
  WHERE token = p_token AND ready AND enabled AND expires_at > api.now_ms();
  IF NOT FOUND OR p_kind IS NULL OR p_kind NOT IN ('comment', 'approved') OR name = '' OR char_length(name) > 60
     OR char_length(body) > 2000 OR (p_kind = 'comment' AND body = '') THEN
    RETURN 'refused';
  END IF;
  IF shot IS NOT NULL AND NOT EXISTS (SELECT 1 FROM review_shots WHERE id = shot AND review_id = r.id) THEN
    RETURN 'refused';
  END IF;
  -- Counted under one lock per version and one per address, so gateways side by side keep the
  -- same limits.
  PERFORM pg_advisory_xact_lock(hashtext('review-feedback:' || r.id::text));
  IF v_visitor <> '' AND NOT EXISTS (SELECT 1 FROM api.review_visitors WHERE visitor = v_visitor) THEN
    PERFORM pg_advisory_xact_lock(hashtext('review-visitors:' || v_address));
    DELETE FROM api.review_visitors WHERE address = v_address AND first_seen < api.now_ms() - interval '1 day';
    IF (SELECT count(*) FROM api.review_visitors
        WHERE address = v_address AND first_seen > api.now_ms() - interval '1 hour') >= 8 THEN
      v_visitor := '';
    ELSE
      INSERT INTO api.review_visitors (visitor, address) VALUES (v_visitor, v_address) ON CONFLICT DO NOTHING;
    END IF;
    v_sender := encode(digest(CASE WHEN v_visitor = '' THEN v_addr ELSE v_addr || '|' || v_visitor END,
                              'sha256'), 'hex');
  END IF;
  SELECT count(*) FILTER (WHERE s.sender = v_sender AND s.created_at > api.now_ms() - interval '1 hour'),
         count(*) FILTER (WHERE s.created_at > api.now_ms() - interval '1 hour'),
         count(*)
  INTO mine, from_address, held
  FROM api.review_feedback_senders s
  WHERE s.review_id = r.id AND s.kind = p_kind AND (s.address = v_address OR s.sender = v_sender)
    AND s.created_at > api.now_ms() - interval '1 day';
  IF mine >= per_hour OR from_address >= per_hour * 8 OR held >= capacity / 4
     OR (SELECT count(*) FROM review_feedback f WHERE f.review_id = r.id AND f.kind = p_kind) >= capacity THEN
    RETURN 'limited';
  END IF;
  INSERT INTO review_feedback (review_id, shot_id, author_name, kind, body)
  VALUES (r.id, CASE WHEN p_kind = 'approved' THEN NULL ELSE shot END, name, p_kind, body)
  RETURNING id INTO new_id;
  INSERT INTO api.review_feedback_senders (feedback_id, review_id, sender, kind, address)
  VALUES (new_id, r.id, v_sender, p_kind, v_address);
  RETURN 'stored';
END
$$;
