-- Comments on shots and their moderation: counts, add, delete, report, block and unblock.

SET client_min_messages = warning;

-- Comment counts of the project's live shots, leaving out authors the caller blocked.
CREATE OR REPLACE FUNCTION public.shot_comment_counts(p_project_id uuid)
RETURNS TABLE (shot_id uuid, n bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  RETURN QUERY
    SELECT c.shot_id, count(*)::bigint
    FROM shot_comments c JOIN shots s ON s.id = c.shot_id
    WHERE c.project_id = p_project_id AND s.deleted_at IS NULL
      AND (c.author_id IS NULL OR NOT EXISTS (
            SELECT 1 FROM user_blocks b WHERE b.user_id = uid AND b.blocked_user_id = c.author_id))
    GROUP BY c.shot_id;
END
$$;

-- A comment by the caller. Mentions keep only readers of the project other than the author, once
-- each; mentioned users get a mention notification, the owner and earlier commenters a comment
-- notification (never the author, never someone who blocked the author).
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
                           jsonb_build_object('shot_number', cur.shot_number, 'comment', body));
  FOREACH r IN ARRAY kept LOOP
    PERFORM api.notify_user(r, 'comment', cur.project_id, cur.id, uid, body, true);
  END LOOP;
  SELECT owner_id INTO owner FROM projects WHERE id = cur.project_id;
  FOR r IN
    SELECT DISTINCT x FROM (
      SELECT owner AS x
      UNION SELECT c.author_id FROM shot_comments c WHERE c.shot_id = cur.id AND c.id <> new_id
    ) AS candidates
    WHERE x IS NOT NULL AND NOT x = ANY (kept)
  LOOP
    PERFORM api.notify_user(r, 'comment', cur.project_id, cur.id, uid, body, false);
  END LOOP;
  RETURN new_id;
END
$$;

-- Hard delete by the author, or by an editor or above of the project.
CREATE OR REPLACE FUNCTION public.delete_shot_comment(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shot_comments%ROWTYPE;
BEGIN
  SELECT * INTO cur FROM shot_comments WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF cur.author_id IS DISTINCT FROM uid THEN
    PERFORM api.require_level(cur.project_id, 'editor');
  ELSE
    PERFORM api.require_level(cur.project_id, 'viewer');
  END IF;
  DELETE FROM shot_comments WHERE id = p_id;
END
$$;

-- A report keeps a copy of the comment for the project's owner to handle.
CREATE OR REPLACE FUNCTION public.report_comment(p_comment_id uuid, p_reason text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shot_comments%ROWTYPE;
BEGIN
  SELECT * INTO cur FROM shot_comments WHERE id = p_comment_id;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'comment not found';
  END IF;
  PERFORM api.require_level(cur.project_id, 'viewer');
  INSERT INTO comment_reports (comment_id, project_id, reporter_id, reason, comment_body)
  VALUES (cur.id, cur.project_id, uid, left(coalesce(p_reason, ''), 200), cur.body);
END
$$;

CREATE OR REPLACE FUNCTION public.block_user(p_user_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  IF p_user_id = uid THEN
    RAISE EXCEPTION 'cannot block yourself' USING ERRCODE = 'P0001';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM auth.users WHERE id = p_user_id) THEN
    RAISE EXCEPTION 'user not found';
  END IF;
  INSERT INTO user_blocks (user_id, blocked_user_id) VALUES (uid, p_user_id) ON CONFLICT DO NOTHING;
END
$$;

CREATE OR REPLACE FUNCTION public.unblock_user(p_user_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  DELETE FROM user_blocks WHERE user_id = uid AND blocked_user_id = p_user_id;
END
$$;

CREATE OR REPLACE FUNCTION public.my_blocked_users()
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  RETURN coalesce((SELECT jsonb_agg(upper(blocked_user_id::text) ORDER BY created_at)
                   FROM user_blocks WHERE user_id = uid), '[]'::jsonb);
END
$$;

REVOKE ALL ON FUNCTION public.shot_comment_counts(uuid), public.add_shot_comment(uuid, text, text[]),
  public.delete_shot_comment(uuid), public.report_comment(uuid, text), public.block_user(uuid),
  public.unblock_user(uuid), public.my_blocked_users() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.shot_comment_counts(uuid), public.add_shot_comment(uuid, text, text[]),
  public.delete_shot_comment(uuid), public.report_comment(uuid, text), public.block_user(uuid),
  public.unblock_user(uuid), public.my_blocked_users() TO authenticated;
