-- Rules the procedures alone did not hold: a deleted comment leaves no copy of its text behind,
-- review links take feedback at a bounded rate per client, a review is published only by the
-- gateway's function, and scene plans and tag usage stay bounded. Re-runnable.

SET client_min_messages = warning;

-- ---------------------------------------------------------------------------------------------
-- Deleted comments. The "shot.commented" event and the comment notifications carry the comment's
-- id; when the comment goes (deleted by its author or an editor, or with its shot, project or
-- account) the event loses the text and the notifications go with it.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                 WHERE table_schema = 'public' AND table_name = 'notifications' AND column_name = 'comment_id') THEN
    ALTER TABLE public.notifications
      ADD COLUMN comment_id uuid REFERENCES public.shot_comments (id) ON DELETE CASCADE;
    -- Rows written before the id was kept: a comment's event and notifications were written in
    -- its transaction, so they share its time, shot, author and text.
    UPDATE public.notifications n SET comment_id = c.id
    FROM public.shot_comments c
    WHERE n.kind = 'comment' AND c.shot_id = n.shot_id AND c.author_id IS NOT DISTINCT FROM n.actor_id
      AND c.created_at = n.created_at AND c.body = n.body;
    DELETE FROM public.notifications WHERE kind = 'comment' AND comment_id IS NULL;
    UPDATE public.activity_events e SET metadata = e.metadata || jsonb_build_object('comment_id', c.id)
    FROM public.shot_comments c
    WHERE e.kind = 'shot.commented' AND e.entity_id = c.shot_id AND e.actor_id IS NOT DISTINCT FROM c.author_id
      AND e.created_at = c.created_at AND e.metadata ->> 'comment' = c.body;
    UPDATE public.activity_events SET metadata = metadata - 'comment'
    WHERE kind = 'shot.commented' AND metadata ? 'comment' AND NOT metadata ? 'comment_id';
  END IF;
END
$$;
CREATE INDEX IF NOT EXISTS notifications_comment_idx ON public.notifications (comment_id) WHERE comment_id IS NOT NULL;

-- A comment notification (same rules as api.notify_user) that goes with its comment.
CREATE OR REPLACE FUNCTION api.notify_comment(recipient uuid, p uuid, shot uuid, actor uuid, comment uuid,
                                              body text, is_mention boolean)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF recipient IS NULL OR recipient = actor OR api.project_level(p, recipient) IS NULL
     OR EXISTS (SELECT 1 FROM user_blocks WHERE user_id = recipient AND blocked_user_id = actor) THEN
    RETURN;
  END IF;
  INSERT INTO notifications (user_id, kind, project_id, shot_id, actor_id, body, is_mention, comment_id)
  VALUES (recipient, 'comment', p, shot, actor, body, coalesce(is_mention, false), comment);
END
$$;

-- A comment by the caller. Mentions keep only readers of the project other than the author, once
-- each; mentioned users get a mention notification, the owner and earlier commenters a comment
-- notification (never the author, never someone who blocked the author). The event and the
-- notifications name the comment.
CREATE OR REPLACE FUNCTION public.add_shot_comment(p_shot_id uuid, p_body text, p_mentions text[] DEFAULT '{}')
RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shots%ROWTYPE;
  body text := coalesce(p_body, '');
  kept uuid[] := '{}';
  m text;
  mid uuid;
  new_id uuid;
  owner uuid;
  r uuid;
BEGIN
  SELECT * INTO cur FROM shots WHERE id = p_shot_id;
  IF NOT FOUND OR cur.deleted_at IS NOT NULL THEN
    RAISE EXCEPTION 'shot not found';
  END IF;
  PERFORM api.require_level(cur.project_id, 'viewer');
  IF btrim(body) = '' THEN
    RAISE EXCEPTION 'comment is empty';
  END IF;
  IF char_length(body) > 2000 THEN
    RAISE EXCEPTION 'comment is too long';
  END IF;
  FOREACH m IN ARRAY coalesce(p_mentions, '{}') LOOP
    mid := api.try_uuid(m);
    IF mid IS NOT NULL AND mid <> uid AND NOT mid = ANY (kept) AND api.project_level(cur.project_id, mid) IS NOT NULL THEN
      kept := kept || mid;
    END IF;
  END LOOP;
  INSERT INTO shot_comments (project_id, shot_id, author_id, body, mentions)
  VALUES (cur.project_id, cur.id, uid, body, kept)
  RETURNING id INTO new_id;
  PERFORM api.log_activity(cur.project_id, uid, 'shot.commented', 'shot', cur.id, '评论了镜头',
                           jsonb_build_object('shot_number', cur.shot_number, 'comment', body, 'comment_id', new_id));
  FOREACH r IN ARRAY kept LOOP
    PERFORM api.notify_comment(r, cur.project_id, cur.id, uid, new_id, body, true);
  END LOOP;
  SELECT owner_id INTO owner FROM projects WHERE id = cur.project_id;
  FOR r IN
    SELECT DISTINCT x FROM (
      SELECT owner AS x
      UNION SELECT c.author_id FROM shot_comments c WHERE c.shot_id = cur.id AND c.id <> new_id
    ) AS candidates
    WHERE x IS NOT NULL AND NOT x = ANY (kept)
  LOOP
    PERFORM api.notify_comment(r, cur.project_id, cur.id, uid, new_id, body, false);
  END LOOP;
  RETURN new_id;
END
$$;

-- The event of a deleted comment keeps its shot number and the comment's id, not its text. A
-- project on its way out takes its events with it.
CREATE OR REPLACE FUNCTION api.shot_comments_after_delete() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM projects WHERE id = OLD.project_id) THEN
    UPDATE activity_events SET metadata = metadata - 'comment'
    WHERE entity_id = OLD.shot_id AND kind = 'shot.commented'
      AND metadata ->> 'comment_id' = OLD.id::text AND metadata ? 'comment';
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS shot_comments_after_delete ON public.shot_comments;
CREATE TRIGGER shot_comments_after_delete AFTER DELETE ON public.shot_comments
  FOR EACH ROW EXECUTE FUNCTION api.shot_comments_after_delete();

-- What an announcement may carry of a row's former state: a comment's text never (a deleted
-- comment's text must not reach subscribers with its deletion), everything else as it was.
CREATE OR REPLACE FUNCTION api.announced_old_row(tbl name, r jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN CASE
    WHEN r IS NULL THEN NULL
    WHEN tbl = 'shot_comments' THEN r - 'body'
    WHEN tbl = 'activity_events' AND jsonb_typeof(r -> 'metadata') = 'object'
      THEN jsonb_set(r, '{metadata}', (r -> 'metadata') - 'comment')
    ELSE r END;
END $$;

-- Realtime: every change of the eight channel tables goes to the gateway on "qv_changes", with
-- the transaction that made it (for api.can_receive).
CREATE OR REPLACE FUNCTION api.announce_change() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  rec jsonb := CASE WHEN TG_OP = 'DELETE' THEN NULL ELSE api.row_json(TG_RELID, to_jsonb(NEW)) END;
  old_rec jsonb := CASE WHEN TG_OP = 'INSERT' THEN NULL
                        ELSE api.announced_old_row(TG_TABLE_NAME, api.row_json(TG_RELID, to_jsonb(OLD))) END;
  payload text;
BEGIN
  payload := json_build_object('table', TG_TABLE_NAME, 'type', TG_OP, 'record', rec,
                               'old_record', old_rec, 'commit_timestamp', api.ts(now()),
                               'txid', txid_current()::text)::text;
  IF octet_length(payload) > 7900 THEN
    payload := json_build_object('table', TG_TABLE_NAME, 'type', TG_OP,
                                 'record', api.row_keys(rec), 'old_record', api.row_keys(old_rec),
                                 'commit_timestamp', api.ts(now()), 'txid', txid_current()::text)::text;
  END IF;
  PERFORM pg_notify('qv_changes', payload);
  RETURN NULL;
END
$$;

REVOKE ALL ON FUNCTION api.notify_comment(uuid, uuid, uuid, uuid, uuid, text, boolean),
  api.shot_comments_after_delete(), api.announced_old_row(name, jsonb) FROM PUBLIC;

-- ---------------------------------------------------------------------------------------------
-- Feedback through review links. The gateway names the client's address in the session setting
-- "request.client_addr"; feedback is counted per address and version, remarks and approvals
-- apart: a few an hour, and never more than a quarter of what the version takes of that kind,
-- so one address cannot use up the room the others need.

CREATE TABLE IF NOT EXISTS api.review_feedback_senders (
  feedback_id uuid PRIMARY KEY REFERENCES public.review_feedback (id) ON DELETE CASCADE,
  review_id   uuid NOT NULL REFERENCES public.project_reviews (id) ON DELETE CASCADE,
  sender      text NOT NULL,  -- digest of the client's address
  kind        text NOT NULL,
  created_at  timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS review_feedback_senders_idx
  ON api.review_feedback_senders (review_id, sender, kind, created_at);
REVOKE ALL ON api.review_feedback_senders FROM PUBLIC, anon, authenticated, service_role;

-- Stores one feedback item of a visitor of a live version. Answers "stored", "limited" (this
-- address has left enough for now, or the version takes no more of this kind) or "refused"
-- (closed link, unknown shot, empty or oversized fields).
CREATE OR REPLACE FUNCTION api.review_feedback_store(p_token text, p_author_name text, p_shot_id text,
                                                     p_kind text, p_body text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE;
  shot uuid := api.try_uuid(nullif(p_shot_id, ''));
  name text := btrim(coalesce(p_author_name, ''));
  body text := btrim(coalesce(p_body, ''));
  v_sender text := encode(digest(coalesce(nullif(current_setting('request.client_addr', true), ''), 'unknown'),
                               'sha256'), 'hex');
  capacity integer := CASE p_kind WHEN 'approved' THEN 200 ELSE 2000 END;
  per_hour integer := CASE p_kind WHEN 'approved' THEN 5 ELSE 120 END;
  recent integer;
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
  -- Counted under one lock per version, so gateways side by side keep the same limits.
  PERFORM pg_advisory_xact_lock(hashtext('review-feedback:' || r.id::text));
  SELECT count(*) FILTER (WHERE s.created_at > api.now_ms() - interval '1 hour'), count(*)
  INTO recent, held
  FROM api.review_feedback_senders s
  WHERE s.review_id = r.id AND s.sender = v_sender AND s.kind = p_kind;
  IF recent >= per_hour OR held >= capacity / 4
     OR (SELECT count(*) FROM review_feedback f WHERE f.review_id = r.id AND f.kind = p_kind) >= capacity THEN
    RETURN 'limited';
  END IF;
  INSERT INTO review_feedback (review_id, shot_id, author_name, kind, body)
  VALUES (r.id, CASE WHEN p_kind = 'approved' THEN NULL ELSE shot END, name, p_kind, body)
  RETURNING id INTO new_id;
  INSERT INTO api.review_feedback_senders (feedback_id, review_id, sender, kind)
  VALUES (new_id, r.id, v_sender, p_kind);
  RETURN 'stored';
END
$$;

-- Feedback of a visitor of the public page: a remark on one frozen shot or on the whole version,
-- or a confirmation of the version. Answers whether it was stored.
CREATE OR REPLACE FUNCTION public.review_leave_feedback(p_token text, p_author_name text, p_shot_id text,
                                                        p_kind text, p_body text)
RETURNS boolean
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT api.review_feedback_store(p_token, p_author_name, p_shot_id, p_kind, p_body) = 'stored'
$$;

REVOKE ALL ON FUNCTION api.review_feedback_store(text, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.review_feedback_store(text, text, text, text, text) TO anon;
REVOKE ALL ON FUNCTION public.review_leave_feedback(text, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.review_leave_feedback(text, text, text, text, text) TO anon;

-- ---------------------------------------------------------------------------------------------
-- Publishing a review version is the gateway's function "review-publish": it makes the copies of
-- the version's images and only then finishes it. The procedure runs under a role of its own
-- that the REST surface never takes; the caller is still read from the request's claims.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'review_publisher') THEN
    CREATE ROLE review_publisher NOLOGIN NOINHERIT;
  END IF;
END
$$;
GRANT USAGE ON SCHEMA public, auth, api TO review_publisher;
REVOKE ALL ON FUNCTION public.review_publish(uuid, uuid, text) FROM PUBLIC, anon, authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.review_publish(uuid, uuid, text) TO review_publisher;

-- ---------------------------------------------------------------------------------------------
-- Bounded rows. A project keeps at most 5,000 scene-plan rows: past that, rows of keys that no
-- live shot or shoot day uses go first, those without minutes or a place in the order before the
-- others, oldest first; the rows just written stay. A user keeps at most 1,000 tag keys, the
-- least recently used going first.

-- The scene key of a shot: its trimmed shooting scene, "__qv_no_scene__" when blank.
CREATE OR REPLACE FUNCTION api.scene_key_of(scene text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(nullif(regexp_replace(coalesce(scene, ''), '^\s+|\s+$', '', 'g'), ''), '__qv_no_scene__')
$$;

CREATE OR REPLACE FUNCTION api.cap_scene_plans(p uuid, written text[]) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  cap constant integer := 5000;
  excess integer;
BEGIN
  SELECT count(*) - cap INTO excess FROM project_scene_plans WHERE project_id = p;
  IF excess <= 0 THEN
    RETURN;
  END IF;
  WITH used AS (
    SELECT api.scene_key_of(s.shooting_scene) AS k FROM shots s WHERE s.project_id = p AND s.deleted_at IS NULL
    UNION SELECT unnest(d.scene_names) FROM shoot_days d WHERE d.project_id = p AND NOT d.deleted
  ), victims AS (
    SELECT sp.scene_key FROM project_scene_plans sp
    LEFT JOIN used u ON u.k = sp.scene_key
    WHERE sp.project_id = p AND u.k IS NULL AND NOT sp.scene_key = ANY (written)
    ORDER BY (sp.est_minutes IS NOT NULL), (sp.sort_order IS NOT NULL), sp.updated_at, sp.scene_key
    LIMIT excess
  )
  DELETE FROM project_scene_plans sp USING victims v
  WHERE sp.project_id = p AND sp.scene_key = v.scene_key;
  IF (SELECT count(*) FROM project_scene_plans WHERE project_id = p) > cap THEN
    RAISE EXCEPTION 'too many scenes';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION api.scene_plans_after_insert() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p uuid;
BEGIN
  FOR p IN SELECT DISTINCT a.project_id FROM added a LOOP
    PERFORM api.cap_scene_plans(p, ARRAY(SELECT a.scene_key FROM added a WHERE a.project_id = p));
  END LOOP;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS scene_plans_cap ON public.project_scene_plans;
CREATE TRIGGER scene_plans_cap AFTER INSERT ON public.project_scene_plans
  REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION api.scene_plans_after_insert();

CREATE OR REPLACE FUNCTION api.tag_usage_after_insert() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  cap constant integer := 1000;
  u uuid;
  excess integer;
BEGIN
  FOR u IN SELECT DISTINCT a.user_id FROM added a LOOP
    SELECT count(*) - cap INTO excess FROM shot_tag_usage WHERE user_id = u;
    CONTINUE WHEN excess <= 0;
    DELETE FROM shot_tag_usage t USING (
      SELECT s.tag_key FROM shot_tag_usage s
      WHERE s.user_id = u AND NOT EXISTS (SELECT 1 FROM added a WHERE a.user_id = u AND a.tag_key = s.tag_key)
      ORDER BY s.last_used_at, s.uses, s.tag_key
      LIMIT excess) v
    WHERE t.user_id = u AND t.tag_key = v.tag_key;
  END LOOP;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS tag_usage_cap ON public.shot_tag_usage;
CREATE TRIGGER tag_usage_cap AFTER INSERT ON public.shot_tag_usage
  REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION api.tag_usage_after_insert();

REVOKE ALL ON FUNCTION api.scene_key_of(text), api.cap_scene_plans(uuid, text[]), api.scene_plans_after_insert(),
  api.tag_usage_after_insert() FROM PUBLIC;
