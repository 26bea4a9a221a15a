-- Client review: frozen versions of a project's storyboard behind expiring links, the feedback
-- that comes back through the public page, and its handling by the project's owner and admins.

SET client_min_messages = warning;

-- Owner or admin of the review's project; the review row, locked.
CREATE OR REPLACE FUNCTION api.review_for_manager(p_review_id uuid) RETURNS project_reviews
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE;
BEGIN
  PERFORM api.require_user();
  SELECT * INTO r FROM project_reviews WHERE id = p_review_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'review not found';
  END IF;
  PERFORM api.require_level(r.project_id, 'admin');
  RETURN r;
END
$$;

CREATE OR REPLACE FUNCTION public.list_project_reviews(p_project_id uuid)
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM api.require_user();
  PERFORM api.require_level(p_project_id, 'admin');
  RETURN coalesce((
    SELECT jsonb_agg(jsonb_build_object(
             'id', upper(r.id::text), 'version', r.version, 'title', r.title, 'token', r.token,
             'ready', r.ready, 'enabled', r.enabled, 'expires_at', api.ts(r.expires_at),
             'unresolved', (SELECT count(*) FROM review_feedback f
                            WHERE f.review_id = r.id AND f.kind <> 'approved' AND NOT f.resolved),
             'approvals', (SELECT count(*) FROM review_feedback f
                           WHERE f.review_id = r.id AND f.kind = 'approved'))
           ORDER BY r.version DESC)
    FROM project_reviews r WHERE r.project_id = p_project_id), '[]'::jsonb);
END
$$;

-- Frozen shots in order and feedback oldest first.
CREATE OR REPLACE FUNCTION api.review_detail(r project_reviews, for_public boolean) RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT jsonb_build_object(
    'id', upper(r.id::text), 'version', r.version, 'title', r.title,
    'shots', coalesce((SELECT jsonb_agg(jsonb_build_object(
                         'id', upper(s.id::text), 'shot_number', s.shot_number, 'content', s.content,
                         'dialogue', s.dialogue, 'note', s.note) ORDER BY s.position)
                       FROM review_shots s WHERE s.review_id = r.id), '[]'::jsonb),
    'feedback', coalesce((SELECT jsonb_agg(jsonb_build_object(
                            'id', upper(f.id::text), 'author_name', f.author_name,
                            'shot_id', upper(f.shot_id::text), 'kind', f.kind, 'body', f.body,
                            'reply', f.reply, 'resolved', f.resolved, 'created_at', api.ts(f.created_at))
                            ORDER BY f.created_at, f.id)
                          FROM review_feedback f WHERE f.review_id = r.id), '[]'::jsonb))
  || CASE WHEN for_public
          THEN jsonb_build_object('project_name', (SELECT name FROM projects WHERE id = r.project_id),
                                  'expires_at', api.ts(r.expires_at))
          ELSE '{}'::jsonb END
$$;

CREATE OR REPLACE FUNCTION public.get_project_review(p_review_id uuid)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE := api.review_for_manager(p_review_id);
BEGIN
  RETURN api.review_detail(r, false);
END
$$;

CREATE OR REPLACE FUNCTION public.set_project_review_enabled(p_review_id uuid, p_enabled boolean)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE := api.review_for_manager(p_review_id);
BEGIN
  UPDATE project_reviews SET enabled = coalesce(p_enabled, false) WHERE id = r.id;
END
$$;

-- Deleting a missing version succeeds; one of another project is refused.
CREATE OR REPLACE FUNCTION public.delete_project_review(p_project_id uuid, p_review_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  owner_project uuid;
BEGIN
  PERFORM api.require_user();
  PERFORM api.require_level(p_project_id, 'admin');
  SELECT project_id INTO owner_project FROM project_reviews WHERE id = p_review_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF owner_project <> p_project_id THEN
    RAISE EXCEPTION 'review not found';
  END IF;
  PERFORM api.remove_objects('shot-reference-images', 'reviews/' || lower(p_review_id::text) || '/');
  DELETE FROM project_reviews WHERE id = p_review_id;
END
$$;

CREATE OR REPLACE FUNCTION public.resolve_review_feedback(p_feedback_id uuid, p_reply text, p_resolved boolean)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  review uuid;
BEGIN
  PERFORM api.require_user();
  SELECT review_id INTO review FROM review_feedback WHERE id = p_feedback_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'feedback not found';
  END IF;
  PERFORM api.review_for_manager(review);
  IF char_length(coalesce(p_reply, '')) > 2000 THEN
    RAISE EXCEPTION 'reply is too long';
  END IF;
  UPDATE review_feedback SET reply = coalesce(p_reply, ''), resolved = coalesce(p_resolved, false)
  WHERE id = p_feedback_id;
END
$$;

-- Publication by request id (the version's id): a new id creates and freezes a version, a known
-- id of the same project answers it again (finishing an unfinished freeze), anything else asks
-- for a new version. Answers {id, token, version}.
CREATE OR REPLACE FUNCTION public.review_publish(p_project_id uuid, p_request_id uuid, p_title text)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  r project_reviews%ROWTYPE;
BEGIN
  IF p_project_id IS NULL OR p_request_id IS NULL THEN
    RAISE EXCEPTION '发布失败，请发布新版本。';
  END IF;
  IF api.level_rank(api.project_level(p_project_id, uid)) < api.level_rank('admin') THEN
    RAISE EXCEPTION '只有项目所有者或项目管理员可以发布客户审阅版本。' USING ERRCODE = '42501';
  END IF;
  IF char_length(coalesce(p_title, '')) > 100 THEN
    RAISE EXCEPTION '备注过长，请发布新版本。';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('review:' || p_project_id::text));
  SELECT * INTO r FROM project_reviews WHERE id = p_request_id FOR UPDATE;
  IF FOUND THEN
    IF r.project_id <> p_project_id THEN
      RAISE EXCEPTION '这个发布请求无法继续，请发布新版本。';
    END IF;
  ELSE
    INSERT INTO project_reviews (id, project_id, version, title, token, ready, enabled, expires_at, created_by)
    VALUES (p_request_id, p_project_id,
            coalesce((SELECT max(version) FROM project_reviews WHERE project_id = p_project_id), 0) + 1,
            coalesce(p_title, ''), api.new_token(24), false, true, api.now_ms() + interval '30 days', uid)
    RETURNING * INTO r;
  END IF;
  IF NOT r.ready THEN
    DELETE FROM review_shots WHERE review_id = r.id;
    INSERT INTO review_shots (review_id, position, shot_number, content, dialogue, note)
    SELECT r.id, row_number() OVER (ORDER BY s."order", s.id), s.shot_number, s.content, s.dialogue, s.note
    FROM shots s WHERE s.project_id = p_project_id AND s.deleted_at IS NULL;
    UPDATE project_reviews SET ready = true WHERE id = r.id;
  END IF;
  RETURN jsonb_build_object('id', upper(r.id::text), 'token', r.token, 'version', r.version);
END
$$;

-- The public page: a ready, enabled, unexpired version by its token, or {"valid": false}.
CREATE OR REPLACE FUNCTION public.review_page(p_token text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE;
BEGIN
  SELECT * INTO r FROM project_reviews
  WHERE token = p_token AND ready AND enabled AND expires_at > api.now_ms();
  IF NOT FOUND THEN
    RETURN jsonb_build_object('valid', false);
  END IF;
  RETURN jsonb_build_object('valid', true) || api.review_detail(r, true);
END
$$;

-- Feedback of a visitor of the public page: a remark on one frozen shot or on the whole version,
-- or a confirmation of the version. Answers whether it was stored.
CREATE OR REPLACE FUNCTION public.review_leave_feedback(p_token text, p_author_name text, p_shot_id text,
                                                        p_kind text, p_body text)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE;
  shot uuid := api.try_uuid(nullif(p_shot_id, ''));
  name text := btrim(coalesce(p_author_name, ''));
  body text := btrim(coalesce(p_body, ''));
BEGIN
  SELECT * INTO r FROM project_reviews
  WHERE token = p_token AND ready AND enabled AND expires_at > api.now_ms();
  IF NOT FOUND OR p_kind NOT IN ('comment', 'approved') OR name = '' OR char_length(name) > 60
     OR char_length(body) > 2000 OR (p_kind = 'comment' AND body = '') THEN
    RETURN false;
  END IF;
  IF shot IS NOT NULL AND NOT EXISTS (SELECT 1 FROM review_shots WHERE id = shot AND review_id = r.id) THEN
    RETURN false;
  END IF;
  IF (SELECT count(*) FROM review_feedback WHERE review_id = r.id) >= 2000 THEN
    RETURN false;
  END IF;
  INSERT INTO review_feedback (review_id, shot_id, author_name, kind, body)
  VALUES (r.id, CASE WHEN p_kind = 'approved' THEN NULL ELSE shot END, name, p_kind, body);
  RETURN true;
END
$$;

REVOKE ALL ON FUNCTION api.review_for_manager(uuid), api.review_detail(project_reviews, boolean) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.list_project_reviews(uuid), public.get_project_review(uuid),
  public.set_project_review_enabled(uuid, boolean), public.delete_project_review(uuid, uuid),
  public.resolve_review_feedback(uuid, text, boolean), public.review_publish(uuid, uuid, text),
  public.review_page(text), public.review_leave_feedback(text, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.list_project_reviews(uuid), public.get_project_review(uuid),
  public.set_project_review_enabled(uuid, boolean), public.delete_project_review(uuid, uuid),
  public.resolve_review_feedback(uuid, text, boolean), public.review_publish(uuid, uuid, text)
  TO authenticated;
GRANT EXECUTE ON FUNCTION public.review_page(text), public.review_leave_feedback(text, text, text, text, text)
  TO anon;
