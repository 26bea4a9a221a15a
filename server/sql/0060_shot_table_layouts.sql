-- The signed-in user's column layout of a project's shot table, kept opaquely per user and project.

SET client_min_messages = warning;

-- The caller's stored layout of the project: no row when none is stored.
DROP FUNCTION IF EXISTS public.get_shot_table_layout_preferences(uuid);
CREATE OR REPLACE FUNCTION public.get_shot_table_layout_preferences(p_project_id uuid)
RETURNS TABLE (preferences jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  RETURN QUERY
    SELECT l.preferences FROM shot_table_layouts l
    WHERE l.user_id = auth.uid() AND l.project_id = p_project_id;
END
$$;

-- Stores the caller's layout of the project (an object of at most 64 KiB), replacing the former one.
CREATE OR REPLACE FUNCTION public.set_shot_table_layout_preferences(p_project_id uuid, p_preferences jsonb)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  IF p_preferences IS NULL OR jsonb_typeof(p_preferences) <> 'object' THEN
    RAISE EXCEPTION 'preferences must be an object' USING ERRCODE = '22023';
  END IF;
  IF octet_length(p_preferences::text) > 65536 THEN
    RAISE EXCEPTION 'preferences too large' USING ERRCODE = '22023';
  END IF;
  INSERT INTO shot_table_layouts (user_id, project_id, preferences, updated_at)
  VALUES (auth.uid(), p_project_id, p_preferences, api.now_ms())
  ON CONFLICT (user_id, project_id)
  DO UPDATE SET preferences = excluded.preferences, updated_at = excluded.updated_at;
END
$$;

REVOKE ALL ON FUNCTION public.get_shot_table_layout_preferences(uuid),
  public.set_shot_table_layout_preferences(uuid, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.get_shot_table_layout_preferences(uuid),
  public.set_shot_table_layout_preferences(uuid, jsonb) TO authenticated, service_role;
