-- Script documents: the guarded save (create, edit, soft delete) and the reorder of a project's
-- documents. Editors and above write; a document id belongs to one project for good.
SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION api.script_row_json(r public.project_scripts) RETURNS json
LANGUAGE sql IMMUTABLE AS $$
  SELECT json_build_object('id', r.id, 'project_id', r.project_id, 'title', r.title, 'content', r.content,
                           'sort_order', r.sort_order, 'created_at', api.ts(r.created_at),
                           'updated_at', api.ts(r.updated_at),
                           'deleted_at', CASE WHEN r.deleted_at IS NULL THEN NULL ELSE api.ts(r.deleted_at) END)
$$;

-- A time strictly after `previous` (milliseconds), so every accepted write is a new revision.
CREATE OR REPLACE FUNCTION api.next_revision_time(previous timestamptz) RETURNS timestamptz
LANGUAGE sql STABLE AS $$
  SELECT greatest(api.now_ms(), coalesce(previous, '-infinity'::timestamptz) + interval '1 millisecond')
$$;

DROP FUNCTION IF EXISTS public.save_project_script(uuid, uuid, text, text, bigint, boolean, timestamptz);
CREATE OR REPLACE FUNCTION public.save_project_script(
  p_project_id uuid, p_id uuid, p_title text, p_content text, p_sort_order bigint, p_deleted boolean,
  p_expected_updated_at timestamptz)
RETURNS json
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur project_scripts%ROWTYPE;
  stamp timestamptz;
BEGIN
  IF p_project_id IS NULL OR p_id IS NULL OR p_title IS NULL OR p_content IS NULL OR p_sort_order IS NULL
     OR p_deleted IS NULL THEN
    RAISE EXCEPTION 'script id, project, title, content, order and deletion flag required';
  END IF;
  IF length(p_content) > 8388608 OR length(p_title) > 1000 THEN
    RAISE EXCEPTION 'script too large';
  END IF;
  PERFORM api.require_level(p_project_id, 'editor');

  SELECT * INTO cur FROM project_scripts WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    stamp := api.now_ms();
    INSERT INTO project_scripts (id, project_id, title, content, sort_order, created_at, updated_at,
                                 deleted_at, updated_by, content_updated_at)
    VALUES (p_id, p_project_id, p_title, p_content, p_sort_order, stamp, stamp,
            CASE WHEN p_deleted THEN stamp END, uid, stamp)
    ON CONFLICT (id) DO NOTHING
    RETURNING * INTO cur;
    IF FOUND THEN
      RETURN api.script_row_json(cur);
    END IF;
    -- Created by a concurrent call meanwhile: treat it like any stored document.
    SELECT * INTO cur FROM project_scripts WHERE id = p_id FOR UPDATE;
  END IF;
  IF cur.project_id <> p_project_id THEN
    RAISE EXCEPTION 'script belongs to another project';
  END IF;

  -- The writer must have seen the latest title/content write; a reorder alone does not conflict.
  -- Without an expected revision only a retry of the last writer passes (its answer was lost).
  IF NOT ((p_expected_updated_at IS NOT NULL AND p_expected_updated_at >= cur.content_updated_at)
          OR (p_expected_updated_at IS NULL AND cur.updated_by IS NOT DISTINCT FROM uid)) THEN
    RAISE EXCEPTION 'script revision conflict' USING ERRCODE = 'P0001';
  END IF;

  stamp := api.next_revision_time(cur.updated_at);
  UPDATE project_scripts
  SET title = p_title, content = p_content, sort_order = p_sort_order,
      deleted_at = CASE WHEN p_deleted THEN coalesce(cur.deleted_at, stamp) END,
      updated_at = stamp, content_updated_at = stamp, updated_by = uid
  WHERE id = p_id
  RETURNING * INTO cur;
  RETURN api.script_row_json(cur);
END
$$;

DROP FUNCTION IF EXISTS public.reorder_project_scripts(uuid, uuid[]);
CREATE OR REPLACE FUNCTION public.reorder_project_scripts(p_project_id uuid, p_ids uuid[])
RETURNS json
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  live uuid[];
  r project_scripts%ROWTYPE;
BEGIN
  PERFORM api.require_user();
  IF p_project_id IS NULL OR p_ids IS NULL THEN
    RAISE EXCEPTION 'invalid order';
  END IF;
  PERFORM api.require_level(p_project_id, 'editor');
  PERFORM 1 FROM project_scripts WHERE project_id = p_project_id FOR UPDATE;
  SELECT coalesce(array_agg(id ORDER BY id), '{}') INTO live
  FROM project_scripts WHERE project_id = p_project_id AND deleted_at IS NULL;
  -- Every live document exactly once, nothing else.
  IF cardinality(p_ids) <> cardinality(live) OR array_position(p_ids, NULL) IS NOT NULL
     OR (SELECT count(DISTINCT x) FROM unnest(p_ids) AS x) <> cardinality(live)
     OR EXISTS (SELECT 1 FROM unnest(p_ids) AS x WHERE NOT x = ANY (live)) THEN
    RAISE EXCEPTION 'invalid order' USING ERRCODE = 'P0001';
  END IF;

  FOR r IN SELECT s.* FROM project_scripts s
           JOIN unnest(p_ids) WITH ORDINALITY AS o(id, pos) ON o.id = s.id
           WHERE s.sort_order <> o.pos - 1 LOOP
    UPDATE project_scripts
    SET sort_order = array_position(p_ids, r.id) - 1, updated_at = api.next_revision_time(r.updated_at)
    WHERE id = r.id;
  END LOOP;

  RETURN (SELECT coalesce(json_agg(api.script_row_json(s) ORDER BY s.sort_order, s.id), '[]'::json)
          FROM project_scripts s WHERE s.project_id = p_project_id);
END
$$;

REVOKE ALL ON FUNCTION public.save_project_script(uuid, uuid, text, text, bigint, boolean, timestamptz),
  public.reorder_project_scripts(uuid, uuid[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.save_project_script(uuid, uuid, text, text, bigint, boolean, timestamptz),
  public.reorder_project_scripts(uuid, uuid[]) TO authenticated;
GRANT EXECUTE ON FUNCTION api.script_row_json(public.project_scripts), api.next_revision_time(timestamptz)
  TO authenticated;
