-- Scene plans: planned minutes and the shared scene order of a project's shooting schedule.
-- Keys are in wire form ("__qv_no_scene__" for the shots without a scene). Re-runnable.

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.project_scene_plans(uuid);
CREATE OR REPLACE FUNCTION public.project_scene_plans(p_project_id uuid)
RETURNS TABLE (scene_key text, est_minutes integer, sort_order integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  RETURN QUERY
    SELECT s.scene_key, s.est_minutes, s.sort_order
    FROM project_scene_plans s
    WHERE s.project_id = p_project_id
    ORDER BY s.sort_order NULLS LAST, s.scene_key;
END
$$;

-- Scene keys are trimmed shooting scenes: bounded so that a caller cannot grow rows without end.
CREATE OR REPLACE FUNCTION api.check_scene_key(k text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF k IS NULL OR k = '' OR char_length(k) > 500 THEN
    RAISE EXCEPTION 'invalid scene key';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.set_scene_minutes(p_project_id uuid, p_scene_key text, p_minutes integer)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM api.require_user();
  PERFORM api.require_level(p_project_id, 'editor');
  PERFORM api.check_scene_key(p_scene_key);
  IF p_minutes IS NOT NULL AND (p_minutes < 0 OR p_minutes > 100000) THEN
    RAISE EXCEPTION 'minutes out of range';
  END IF;
  INSERT INTO project_scene_plans (project_id, scene_key, est_minutes, updated_at)
  VALUES (p_project_id, p_scene_key, p_minutes, api.now_ms())
  ON CONFLICT (project_id, scene_key) DO UPDATE
    SET est_minutes = excluded.est_minutes, updated_at = excluded.updated_at;
END
$$;

CREATE OR REPLACE FUNCTION public.set_scene_order(p_project_id uuid, p_keys text[])
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_keys text[] := coalesce(p_keys, '{}');
  k text;
BEGIN
  PERFORM api.require_user();
  PERFORM api.require_level(p_project_id, 'editor');
  IF cardinality(v_keys) > 5000 THEN
    RAISE EXCEPTION 'too many scenes';
  END IF;
  FOREACH k IN ARRAY v_keys LOOP
    PERFORM api.check_scene_key(k);
  END LOOP;
  -- Rows no longer listed keep their minutes and lose their place.
  UPDATE project_scene_plans SET sort_order = NULL, updated_at = api.now_ms()
  WHERE project_id = p_project_id AND sort_order IS NOT NULL AND NOT (scene_key = ANY (v_keys));
  -- A key listed twice keeps its first place.
  INSERT INTO project_scene_plans (project_id, scene_key, sort_order, updated_at)
  SELECT p_project_id, u.k, min(u.i)::integer - 1, api.now_ms()
  FROM unnest(v_keys) WITH ORDINALITY AS u(k, i)
  GROUP BY u.k
  ON CONFLICT (project_id, scene_key) DO UPDATE
    SET sort_order = excluded.sort_order, updated_at = excluded.updated_at;
END
$$;

REVOKE ALL ON FUNCTION api.check_scene_key(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.project_scene_plans(uuid), public.set_scene_minutes(uuid, text, integer),
  public.set_scene_order(uuid, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.project_scene_plans(uuid), public.set_scene_minutes(uuid, text, integer),
  public.set_scene_order(uuid, text[]) TO authenticated, service_role;
