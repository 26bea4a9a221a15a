-- Helpers of every write and read as plpgsql, with the bodies and answers they had. A SQL
-- function that cannot be inlined (SECURITY DEFINER, or IMMUTABLE around a STABLE built-in such
-- as to_char or jsonb_build_object) is parsed and planned again in every transaction at every
-- place it is called from; a plpgsql body keeps its plans for the session. Re-runnable.

SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION api.ts(t timestamptz) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN to_char(t AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"');
END $$;

CREATE OR REPLACE FUNCTION api.epoch_ms(t timestamptz) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN (extract(epoch FROM t) * 1000)::bigint;
END $$;

CREATE OR REPLACE FUNCTION api.change(field text, old_value jsonb, new_value jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF coalesce(old_value, 'null'::jsonb) = coalesce(new_value, 'null'::jsonb) THEN
    RETURN '[]'::jsonb;
  END IF;
  RETURN jsonb_build_array(jsonb_build_object('field', field, 'from', old_value, 'to', new_value));
END $$;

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

CREATE OR REPLACE FUNCTION api.project_level(p uuid, u uuid) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (
    SELECT CASE
      WHEN u IS NULL OR pr.id IS NULL THEN NULL
      WHEN pr.owner_id = u THEN 'owner'
      ELSE coalesce(
        (SELECT m.permission FROM memberships m WHERE m.project_id = pr.id AND m.user_id = u),
        (SELECT t.default_permission FROM teams t JOIN team_members tm ON tm.team_id = t.id
          WHERE t.id = pr.team_id AND pr.visibility = 'team' AND tm.user_id = u))
    END
    FROM (SELECT NULL) AS dummy LEFT JOIN projects pr ON pr.id = p);
END $$;

CREATE OR REPLACE FUNCTION api.readable_projects(u uuid) RETURNS uuid[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN ARRAY(
    SELECT id FROM projects WHERE owner_id = u
    UNION
    SELECT project_id FROM memberships WHERE user_id = u
    UNION
    SELECT p.id FROM team_members tm JOIN projects p ON p.team_id = tm.team_id
    WHERE tm.user_id = u AND p.visibility = 'team');
END $$;

CREATE OR REPLACE FUNCTION api.object_project(name text) RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF split_part(name, '/', 1) = 'reviews' THEN
    RETURN (SELECT project_id FROM project_reviews WHERE id = api.try_uuid(split_part(name, '/', 2)));
  END IF;
  RETURN api.try_uuid(split_part(name, '/', 1));
END $$;

CREATE OR REPLACE FUNCTION api.field_author(p_shot uuid, p_field text, p_value jsonb) RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN coalesce(
    (SELECT e.actor_id FROM activity_events e
     WHERE e.entity_id = p_shot AND e.kind = 'shot.updated' AND e.actor_id IS NOT NULL
       AND CASE WHEN p_field = 'ref_images' THEN e.metadata -> 'ref_images' -> 'to' = p_value
                ELSE EXISTS (SELECT 1 FROM jsonb_array_elements(CASE WHEN jsonb_typeof(e.metadata -> 'changes') = 'array'
                                                                     THEN e.metadata -> 'changes' ELSE '[]' END) AS x(c)
                             WHERE c ->> 'field' = p_field AND c -> 'to' = p_value) END
     ORDER BY e.seq DESC LIMIT 1),
    (SELECT e.actor_id FROM activity_events e
     WHERE e.entity_id = p_shot AND e.kind = 'shot.created' AND e.actor_id IS NOT NULL
     ORDER BY e.seq DESC LIMIT 1),
    (SELECT s.updated_by FROM shots s WHERE s.id = p_shot));
END $$;

CREATE OR REPLACE FUNCTION api.shot_answer(p_id uuid, lost text[]) RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (
    SELECT jsonb_build_object(
      'id', s.id, 'project_id', s.project_id, 'order', s."order", 'shot_number', s.shot_number, 'size', s.size,
      'movement', s.movement, 'focal_length', s.focal_length, 'shooting_time', s.shooting_time,
      'shooting_scene', s.shooting_scene, 'content', s.content, 'dialogue', s.dialogue,
      'duration_sec', s.duration_sec, 'note', s.note, 'take_note', s.take_note, 'tags', to_jsonb(s.tags),
      'ref_image_path', s.ref_image_path, 'ref_image_paths', to_jsonb(s.ref_image_paths), 'status', s.status,
      'status_updated_by', s.status_updated_by, 'updated_at', api.ts(s.updated_at),
      'custom_fields', s.custom_fields, 'deleted_at', api.ts(s.deleted_at), 'field_times', s.field_times,
      'lost', to_jsonb(coalesce(lost, '{}')))
    FROM shots s WHERE s.id = p_id);
END $$;

CREATE OR REPLACE FUNCTION api.shoot_day_answer(p_id uuid, lost text[]) RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (
    SELECT jsonb_build_object(
      'id', d.id, 'project_id', d.project_id, 'day_order', d.day_order, 'the_date', api.ts(d.the_date),
      'call_time', api.ts(d.call_time), 'on_set_time', api.ts(d.on_set_time), 'location_name', d.location_name,
      'location_address', d.location_address, 'weather_note', d.weather_note, 'note', d.note,
      'latitude', d.latitude, 'longitude', d.longitude, 'scene_names', to_jsonb(d.scene_names),
      'shot_ids', to_jsonb(d.shot_ids), 'gear', d.gear, 'timeline', d.timeline, 'site_info', d.site_info,
      'members', d.members, 'updated_at', api.ts(d.updated_at), 'deleted', d.deleted,
      'field_times', d.field_times, 'lost', to_jsonb(coalesce(lost, '{}')))
    FROM shoot_days d WHERE d.id = p_id);
END $$;
