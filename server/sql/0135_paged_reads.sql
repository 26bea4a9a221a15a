-- Paged reads by key: project_shots takes the key after which a page starts and the page size, so
-- a page costs one page of rows. Called with the project alone it answers as before (every live
-- shot, in board order).

DROP FUNCTION IF EXISTS public.project_shots(uuid);
DROP FUNCTION IF EXISTS public.project_shots(uuid, uuid, integer);
CREATE FUNCTION public.project_shots(p_project_id uuid, p_after_id uuid DEFAULT NULL, p_limit integer DEFAULT NULL)
RETURNS TABLE (id uuid, project_id uuid, "order" integer, shot_number text, size text, movement text,
               focal_length text, shooting_time text, shooting_scene text, content text, dialogue text,
               duration_sec double precision, note text, take_note text, tags text[], ref_image_path text,
               ref_image_paths text[], status text, status_updated_by uuid, updated_at text, custom_fields jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  IF p_after_id IS NULL AND p_limit IS NULL THEN
    RETURN QUERY
      SELECT s.id, s.project_id, s."order", s.shot_number, s.size, s.movement, s.focal_length, s.shooting_time,
             s.shooting_scene, s.content, s.dialogue, s.duration_sec, s.note, s.take_note, s.tags, s.ref_image_path,
             s.ref_image_paths, s.status, s.status_updated_by, api.ts(s.updated_at), s.custom_fields
      FROM shots s
      WHERE s.project_id = p_project_id AND s.deleted_at IS NULL
      ORDER BY s."order", s.id;
    RETURN;
  END IF;
  -- A page by key: in id order.
  RETURN QUERY
    SELECT s.id, s.project_id, s."order", s.shot_number, s.size, s.movement, s.focal_length, s.shooting_time,
           s.shooting_scene, s.content, s.dialogue, s.duration_sec, s.note, s.take_note, s.tags, s.ref_image_path,
           s.ref_image_paths, s.status, s.status_updated_by, api.ts(s.updated_at), s.custom_fields
    FROM shots s
    WHERE s.project_id = p_project_id AND s.deleted_at IS NULL AND (p_after_id IS NULL OR s.id > p_after_id)
    ORDER BY s.id
    LIMIT greatest(coalesce(p_limit, 2147483647), 0);
END
$$;

CREATE INDEX IF NOT EXISTS shots_project_id_idx ON public.shots (project_id, id) WHERE deleted_at IS NULL;

REVOKE ALL ON FUNCTION public.project_shots(uuid, uuid, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.project_shots(uuid, uuid, integer) TO authenticated, service_role;
