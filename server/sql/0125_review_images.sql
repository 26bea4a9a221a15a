-- Client review images: a published version keeps copies of its shots' reference images under
-- "shot-reference-images/reviews/<review>/<n>.<ext>", so later edits or deletions of the shots'
-- images never change it. The database plans the copies; the gateway makes their bytes and then
-- finishes the version. Re-runnable.

SET client_min_messages = warning;

-- Copies planned by a freeze whose bytes the gateway has not made yet.
CREATE TABLE IF NOT EXISTS api.review_pending_copies (
  review_id uuid NOT NULL REFERENCES public.project_reviews (id) ON DELETE CASCADE,
  source    text NOT NULL,
  copy      text NOT NULL,
  PRIMARY KEY (review_id, copy)
);
REVOKE ALL ON api.review_pending_copies FROM PUBLIC, anon, authenticated;

-- Freezes the project's live shots into the review: texts in order, and one copy per distinct
-- stored image of the project that a shot shows (its list, else its single older path). Earlier
-- frozen shots and copies of the review go. Answers the number of copies planned.
CREATE OR REPLACE FUNCTION api.review_freeze(p_review uuid, p_project uuid) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  prefix text := 'reviews/' || lower(p_review::text) || '/';
  s record;
  obj record;
  src text;
  copy_key text;
  copies jsonb := '{}';
  paths text[];
  pos integer := 0;
  n integer := 0;
BEGIN
  DELETE FROM api.review_pending_copies WHERE review_id = p_review;
  DELETE FROM review_shots WHERE review_id = p_review;
  PERFORM api.remove_objects('shot-reference-images', prefix);
  FOR s IN SELECT sh.shot_number, sh.content, sh.dialogue, sh.note,
                  CASE WHEN cardinality(sh.ref_image_paths) > 0 THEN sh.ref_image_paths
                       WHEN sh.ref_image_path IS NOT NULL THEN ARRAY[sh.ref_image_path]
                       ELSE '{}'::text[] END AS images
           FROM shots sh WHERE sh.project_id = p_project AND sh.deleted_at IS NULL
           ORDER BY sh."order", sh.id LOOP
    pos := pos + 1;
    paths := '{}';
    FOREACH src IN ARRAY s.images LOOP
      copy_key := copies ->> src;
      IF copy_key IS NULL THEN
        SELECT o.content_type INTO obj FROM storage.objects o
        WHERE o.bucket_id = 'shot-reference-images' AND o.name = src;
        CONTINUE WHEN NOT FOUND OR api.object_project(src) IS DISTINCT FROM p_project;
        n := n + 1;
        copy_key := prefix || n || CASE obj.content_type WHEN 'image/gif' THEN '.gif'
                                                         WHEN 'image/png' THEN '.png' ELSE '.jpg' END;
        copies := copies || jsonb_build_object(src, copy_key);
        INSERT INTO storage.objects (bucket_id, name, owner, content_type, size)
        SELECT 'shot-reference-images', copy_key, NULL, o.content_type, o.size FROM storage.objects o
        WHERE o.bucket_id = 'shot-reference-images' AND o.name = src
        ON CONFLICT (bucket_id, name) DO UPDATE
          SET owner = NULL, content_type = excluded.content_type, size = excluded.size,
              updated_at = date_trunc('milliseconds', now());
        INSERT INTO api.review_pending_copies (review_id, source, copy) VALUES (p_review, src, copy_key);
      END IF;
      IF NOT copy_key = ANY (paths) THEN
        paths := paths || copy_key;
      END IF;
    END LOOP;
    INSERT INTO review_shots (review_id, position, shot_number, content, dialogue, note, image_paths)
    VALUES (p_review, pos, s.shot_number, s.content, s.dialogue, s.note, paths);
  END LOOP;
  RETURN n;
END
$$;

-- Publication by request id (the version's id): a new id creates and freezes a version, a known
-- id of the same project answers it again (freezing an unfinished one anew), anything else asks
-- for a new version. A version with images stays unfinished until the gateway has made the
-- copies (api.review_take_copies, api.review_finish). Answers {id, token, version}.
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
  IF NOT r.ready AND api.review_freeze(r.id, p_project_id) = 0 THEN
    UPDATE project_reviews SET ready = true WHERE id = r.id;
  END IF;
  RETURN jsonb_build_object('id', upper(r.id::text), 'token', r.token, 'version', r.version);
END
$$;

-- The copies the gateway is to make for a review, taken out of the plan: (source, copy) keys.
CREATE OR REPLACE FUNCTION api.review_take_copies(p_review uuid)
RETURNS TABLE (source text, copy text)
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  DELETE FROM api.review_pending_copies p WHERE p.review_id = p_review
  RETURNING p.source, p.copy
$$;

-- Finishes a review after its copies were made; copies whose source bytes were missing leave
-- the frozen shots and the bucket.
CREATE OR REPLACE FUNCTION api.review_finish(p_review uuid, p_missing text[]) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  gone text;
BEGIN
  FOREACH gone IN ARRAY coalesce(p_missing, '{}') LOOP
    CONTINUE WHEN left(gone, length('reviews/' || lower(p_review::text) || '/'))
                  <> 'reviews/' || lower(p_review::text) || '/';
    UPDATE review_shots SET image_paths = array_remove(image_paths, gone) WHERE review_id = p_review;
    PERFORM api.remove_objects('shot-reference-images', gone);
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM api.review_pending_copies WHERE review_id = p_review) THEN
    UPDATE project_reviews SET ready = true WHERE id = p_review;
  END IF;
END
$$;

-- Frozen shots in order and feedback oldest first; the public page also gets each shot's image
-- file names and the project's name.
CREATE OR REPLACE FUNCTION api.review_detail(r project_reviews, for_public boolean) RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT jsonb_build_object(
    'id', upper(r.id::text), 'version', r.version, 'title', r.title,
    'shots', coalesce((SELECT jsonb_agg(jsonb_build_object(
                         'id', upper(s.id::text), 'shot_number', s.shot_number, 'content', s.content,
                         'dialogue', s.dialogue, 'note', s.note)
                         || CASE WHEN for_public
                                 THEN jsonb_build_object('images', to_jsonb(ARRAY(
                                        SELECT split_part(p, '/', 3) FROM unnest(s.image_paths) p)))
                                 ELSE '{}'::jsonb END
                         ORDER BY s.position)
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

-- One image of a live version for its public page: {name, content_type} of the copy named by its
-- file name, or null when the link is closed, expired or unknown or the version has no such image.
CREATE OR REPLACE FUNCTION public.review_image(p_token text, p_name text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r project_reviews%ROWTYPE;
  key text;
BEGIN
  SELECT * INTO r FROM project_reviews
  WHERE token = p_token AND ready AND enabled AND expires_at > api.now_ms();
  IF NOT FOUND OR coalesce(p_name, '') !~ '^[0-9]+\.(jpg|png|gif)$' THEN
    RETURN NULL;
  END IF;
  key := 'reviews/' || lower(r.id::text) || '/' || p_name;
  IF NOT EXISTS (SELECT 1 FROM review_shots WHERE review_id = r.id AND key = ANY (image_paths)) THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT jsonb_build_object('name', o.name, 'content_type', o.content_type)
          FROM storage.objects o WHERE o.bucket_id = 'shot-reference-images' AND o.name = key);
END
$$;

REVOKE ALL ON FUNCTION api.review_freeze(uuid, uuid), api.review_take_copies(uuid), api.review_finish(uuid, text[]),
  public.review_image(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.review_image(text, text) TO anon;
