-- Shots, custom columns and shoot days.
SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION api.try_uuid(v text) RETURNS uuid
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN btrim(v) ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
              THEN btrim(v)::uuid END
$$;

-- Custom field values as an object of texts: numbers and booleans become text, nulls are dropped.
CREATE OR REPLACE FUNCTION api.normalize_custom_fields(v jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  result jsonb := '{}';
  e record;
BEGIN
  IF v IS NULL OR jsonb_typeof(v) = 'null' THEN
    RETURN NULL;
  END IF;
  IF jsonb_typeof(v) <> 'object' THEN
    RAISE EXCEPTION 'invalid custom fields: an object of texts is expected';
  END IF;
  FOR e IN SELECT key, value FROM jsonb_each(v) LOOP
    CASE jsonb_typeof(e.value)
      WHEN 'string', 'number', 'boolean' THEN result := result || jsonb_build_object(e.key, e.value #>> '{}');
      WHEN 'null' THEN NULL;
      ELSE RAISE EXCEPTION 'invalid custom fields: value of "%" is not a text', e.key;
    END CASE;
  END LOOP;
  RETURN result;
END
$$;

-- One entry of the "changes" list of a shot.updated event, or an empty list when nothing changed.
CREATE OR REPLACE FUNCTION api.change(field text, old_value jsonb, new_value jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF coalesce(old_value, 'null'::jsonb) = coalesce(new_value, 'null'::jsonb) THEN
    RETURN '[]'::jsonb;
  END IF;
  RETURN jsonb_build_array(jsonb_build_object('field', field, 'from', old_value, 'to', new_value));
END $$;

-- Folds a new shot.updated metadata into an earlier one: earliest "from", latest "to"; fields
-- that ended where they started are dropped.
CREATE OR REPLACE FUNCTION api.merge_shot_changes(earlier jsonb, later jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  merged jsonb := '[]';
  c jsonb;
  prior jsonb;
  imgs jsonb;
  result jsonb;
BEGIN
  FOR c IN SELECT value FROM jsonb_array_elements(coalesce(earlier -> 'changes', '[]')) LOOP
    SELECT value INTO prior FROM jsonb_array_elements(coalesce(later -> 'changes', '[]'))
    WHERE value ->> 'field' = c ->> 'field' LIMIT 1;
    IF prior IS NOT NULL THEN
      c := jsonb_set(c, '{to}', coalesce(prior -> 'to', 'null'::jsonb));
    END IF;
    IF coalesce(c -> 'from', 'null'::jsonb) <> coalesce(c -> 'to', 'null'::jsonb) THEN
      merged := merged || jsonb_build_array(c);
    END IF;
    prior := NULL;
  END LOOP;
  merged := merged || coalesce((
    SELECT jsonb_agg(n.value) FROM jsonb_array_elements(coalesce(later -> 'changes', '[]')) AS n
    WHERE NOT EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(earlier -> 'changes', '[]')) AS o
                      WHERE o.value ->> 'field' = n.value ->> 'field')), '[]');
  result := jsonb_build_object('shot_number', later -> 'shot_number', 'changes', merged);
  IF earlier ? 'ref_images' OR later ? 'ref_images' THEN
    imgs := jsonb_build_object('from', coalesce(earlier #> '{ref_images,from}', later #> '{ref_images,from}'),
                               'to', coalesce(later #> '{ref_images,to}', earlier #> '{ref_images,to}'));
    IF imgs -> 'from' <> imgs -> 'to' THEN
      result := result || jsonb_build_object('ref_images', imgs);
    END IF;
  END IF;
  RETURN result;
END
$$;

CREATE OR REPLACE FUNCTION public.upsert_shot(
  p_id uuid, p_project_id uuid, p_order integer, p_shot_number text, p_size text, p_movement text,
  p_focal_length text, p_shooting_time text, p_shooting_scene text, p_content text, p_dialogue text,
  p_duration_sec double precision, p_note text, p_take_note text, p_ref_image_path text,
  p_ref_image_paths text[], p_status text, p_tags text[], p_custom_fields jsonb DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shots%ROWTYPE;
  v_tags text[] := coalesce(p_tags, '{}');
  v_paths text[] := coalesce(p_ref_image_paths, '{}');
  v_fields jsonb := api.normalize_custom_fields(p_custom_fields);
  shoot_time text := nullif(btrim(p_shooting_time), '');
  shoot_scene text := nullif(btrim(p_shooting_scene), '');
  v_changes jsonb;
  meta jsonb;
  last_event activity_events%ROWTYPE;
BEGIN
  IF p_id IS NULL OR p_project_id IS NULL OR p_order IS NULL OR p_shot_number IS NULL THEN
    RAISE EXCEPTION 'shot id, project, order and number required';
  END IF;
  IF p_status IS NULL OR p_status NOT IN ('pending', 'shot', 'reshoot', 'cancelled') THEN
    RAISE EXCEPTION 'invalid shot status';
  END IF;
  IF cardinality(v_tags) > 10 OR array_position(v_tags, NULL) IS NOT NULL THEN
    RAISE EXCEPTION 'invalid tags: at most 10 texts';
  END IF;
  IF cardinality(v_paths) > 9 OR array_position(v_paths, NULL) IS NOT NULL THEN
    RAISE EXCEPTION 'invalid reference images: at most 9 paths';
  END IF;
  PERFORM api.require_level(p_project_id, 'editor');
  -- Only keys of this project's objects (or of its reviews' frozen copies): a path naming a local
  -- file or another project's object would make other members' devices read or copy it.
  IF EXISTS (SELECT 1 FROM unnest(array_append(v_paths, p_ref_image_path)) AS p
             WHERE p IS NOT NULL AND NOT (api.valid_object_key(p) AND p LIKE '%/%'
                                          AND api.object_project(p) IS NOT DISTINCT FROM p_project_id)) THEN
    RAISE EXCEPTION 'invalid reference images: object keys of this project only';
  END IF;

  SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    INSERT INTO shots (id, project_id, "order", shot_number, size, movement, focal_length, shooting_time,
                       shooting_scene, content, dialogue, duration_sec, note, take_note, ref_image_path,
                       ref_image_paths, status, status_updated_by, tags, custom_fields, updated_by)
    VALUES (p_id, p_project_id, p_order, p_shot_number, coalesce(p_size, ''), coalesce(p_movement, ''),
            p_focal_length, shoot_time, shoot_scene, coalesce(p_content, ''), p_dialogue, p_duration_sec,
            p_note, p_take_note, p_ref_image_path, v_paths, p_status,
            CASE WHEN p_status <> 'pending' THEN uid END, v_tags, v_fields, uid)
    ON CONFLICT (id) DO NOTHING;
    IF FOUND THEN
      PERFORM api.log_activity(p_project_id, uid, 'shot.created', 'shot', p_id, '添加了镜头',
                               jsonb_build_object('shot_number', p_shot_number));
      RETURN;
    END IF;
    -- Created by a concurrent call meanwhile: update it like any existing shot.
    SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  END IF;
  IF cur.project_id <> p_project_id THEN
    RAISE EXCEPTION 'shot belongs to another project';
  END IF;

  v_changes := api.change('shot_number', to_jsonb(cur.shot_number), to_jsonb(p_shot_number))
          || api.change('size', to_jsonb(cur.size), to_jsonb(coalesce(p_size, '')))
          || api.change('movement', to_jsonb(cur.movement), to_jsonb(coalesce(p_movement, '')))
          || api.change('focal_length', to_jsonb(cur.focal_length), to_jsonb(p_focal_length))
          || api.change('shooting_time', to_jsonb(cur.shooting_time), to_jsonb(shoot_time))
          || api.change('shooting_scene', to_jsonb(cur.shooting_scene), to_jsonb(shoot_scene))
          || api.change('content', to_jsonb(cur.content), to_jsonb(coalesce(p_content, '')))
          || api.change('dialogue', to_jsonb(cur.dialogue), to_jsonb(p_dialogue))
          || api.change('duration_sec', to_jsonb(cur.duration_sec), to_jsonb(p_duration_sec))
          || api.change('note', to_jsonb(cur.note), to_jsonb(p_note))
          || api.change('take_note', to_jsonb(cur.take_note), to_jsonb(p_take_note))
          || api.change('tags', to_jsonb(cur.tags), to_jsonb(v_tags))
          || api.change('ref_image_path', to_jsonb(cur.ref_image_path), to_jsonb(p_ref_image_path))
          || api.change('status', to_jsonb(cur.status), to_jsonb(p_status));

  UPDATE shots SET "order" = p_order, shot_number = p_shot_number, size = coalesce(p_size, ''),
                   movement = coalesce(p_movement, ''), focal_length = p_focal_length, shooting_time = shoot_time,
                   shooting_scene = shoot_scene, content = coalesce(p_content, ''), dialogue = p_dialogue,
                   duration_sec = p_duration_sec, note = p_note, take_note = p_take_note,
                   ref_image_path = p_ref_image_path, ref_image_paths = v_paths, status = p_status,
                   status_updated_by = CASE WHEN cur.status <> p_status THEN uid ELSE status_updated_by END,
                   tags = v_tags,
                   custom_fields = CASE WHEN p_custom_fields IS NULL THEN custom_fields ELSE v_fields END,
                   deleted_at = NULL, deleted_by = NULL, updated_at = api.now_ms(), updated_by = uid
  WHERE id = p_id;

  IF cur.deleted_at IS NOT NULL THEN
    PERFORM api.log_activity(p_project_id, uid, 'shot.created', 'shot', p_id, '添加了镜头',
                             jsonb_build_object('shot_number', p_shot_number));
    RETURN;
  END IF;
  IF v_changes = '[]'::jsonb AND cur.ref_image_paths = v_paths THEN
    RETURN;  -- order alone, or nothing at all
  END IF;
  meta := jsonb_build_object('shot_number', p_shot_number, 'changes', v_changes);
  IF cur.ref_image_paths <> v_paths THEN
    meta := meta || jsonb_build_object('ref_images',
                      jsonb_build_object('from', to_jsonb(cur.ref_image_paths), 'to', to_jsonb(v_paths)));
  END IF;

  -- Consecutive edits of one shot by one person within a minute make one feed entry.
  SELECT * INTO last_event FROM activity_events
  WHERE project_id = p_project_id AND entity_id = p_id
  ORDER BY seq DESC LIMIT 1 FOR UPDATE;
  IF FOUND AND last_event.kind = 'shot.updated' AND last_event.actor_id = uid
     AND last_event.created_at > api.now_ms() - interval '60 seconds' THEN
    meta := api.merge_shot_changes(last_event.metadata, meta);
    IF meta -> 'changes' = '[]'::jsonb AND NOT meta ? 'ref_images' THEN
      DELETE FROM activity_events WHERE id = last_event.id;
    ELSE
      UPDATE activity_events SET metadata = meta, created_at = api.now_ms() WHERE id = last_event.id;
    END IF;
    RETURN;
  END IF;
  PERFORM api.log_activity(p_project_id, uid, 'shot.updated', 'shot', p_id, '修改了镜头', meta);
END
$$;

CREATE OR REPLACE FUNCTION public.set_shot_status(shot_id uuid, new_status text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
DECLARE
  uid uuid := api.require_user();
  cur shots%ROWTYPE;
BEGIN
  IF set_shot_status.new_status IS NULL
     OR set_shot_status.new_status NOT IN ('pending', 'shot', 'reshoot', 'cancelled') THEN
    RAISE EXCEPTION 'invalid shot status';
  END IF;
  SELECT * INTO cur FROM shots WHERE id = set_shot_status.shot_id AND deleted_at IS NULL FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'shot not found';
  END IF;
  PERFORM api.require_level(cur.project_id, 'status');
  IF cur.status = set_shot_status.new_status THEN
    RETURN;
  END IF;
  UPDATE shots SET status = set_shot_status.new_status, status_updated_by = uid,
                   updated_at = api.now_ms(), updated_by = uid
  WHERE id = cur.id;
  PERFORM api.log_activity(cur.project_id, uid, 'shot.status_updated', 'shot', cur.id, '修改了镜头状态',
                           jsonb_build_object('shot_number', cur.shot_number, 'status', set_shot_status.new_status));
END
$$;

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.project_shots(uuid);
CREATE OR REPLACE FUNCTION public.project_shots(p_project_id uuid)
RETURNS TABLE (id uuid, project_id uuid, "order" integer, shot_number text, size text, movement text,
               focal_length text, shooting_time text, shooting_scene text, content text, dialogue text,
               duration_sec double precision, note text, take_note text, tags text[], ref_image_path text,
               ref_image_paths text[], status text, status_updated_by uuid, updated_at text, custom_fields jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  RETURN QUERY
    SELECT s.id, s.project_id, s."order", s.shot_number, s.size, s.movement, s.focal_length, s.shooting_time,
           s.shooting_scene, s.content, s.dialogue, s.duration_sec, s.note, s.take_note, s.tags, s.ref_image_path,
           s.ref_image_paths, s.status, s.status_updated_by, api.ts(s.updated_at), s.custom_fields
    FROM shots s
    WHERE s.project_id = p_project_id AND s.deleted_at IS NULL
    ORDER BY s."order", s.id;
END
$$;

CREATE OR REPLACE FUNCTION public.delete_shot(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shots%ROWTYPE;
BEGIN
  SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  IF NOT FOUND OR cur.deleted_at IS NOT NULL THEN
    RETURN;
  END IF;
  PERFORM api.require_level(cur.project_id, 'editor');
  UPDATE shots SET deleted_at = api.now_ms(), deleted_by = uid, updated_at = api.now_ms(), updated_by = uid
  WHERE id = p_id;
  PERFORM api.log_activity(cur.project_id, uid, 'shot.deleted', 'shot', p_id, '删除了镜头',
                           jsonb_build_object('shot_number', cur.shot_number));
END
$$;

CREATE OR REPLACE FUNCTION public.restore_shot(p_event_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  ev activity_events%ROWTYPE;
  cur shots%ROWTYPE;
BEGIN
  SELECT * INTO ev FROM activity_events WHERE id = p_event_id;
  IF NOT FOUND OR ev.kind <> 'shot.deleted' OR ev.entity_id IS NULL THEN
    RAISE EXCEPTION 'nothing to restore';
  END IF;
  PERFORM api.require_level(ev.project_id, 'editor');
  SELECT * INTO cur FROM shots WHERE id = ev.entity_id AND project_id = ev.project_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'nothing to restore';
  END IF;
  IF cur.deleted_at IS NULL THEN
    RETURN;
  END IF;
  UPDATE shots SET deleted_at = NULL, deleted_by = NULL, updated_at = api.now_ms(), updated_by = uid
  WHERE id = cur.id;
  PERFORM api.log_activity(cur.project_id, uid, 'shot.created', 'shot', cur.id, '恢复了镜头',
                           jsonb_build_object('shot_number', cur.shot_number, 'restored', true));
END
$$;

-- Custom columns: the whole list, soft-deleted columns included.
CREATE OR REPLACE FUNCTION api.validate_custom_columns(cols jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  c jsonb;
  o jsonb;
  ids text[] := '{}';
  option_ids text[];
  live integer := 0;
BEGIN
  IF cols IS NULL OR jsonb_typeof(cols) <> 'array' THEN
    RAISE EXCEPTION 'invalid custom columns: a list is expected';
  END IF;
  FOR c IN SELECT value FROM jsonb_array_elements(cols) LOOP
    IF jsonb_typeof(c) <> 'object' OR jsonb_typeof(c -> 'id') IS DISTINCT FROM 'string'
       OR btrim(c ->> 'id') = '' OR jsonb_typeof(c -> 'name') IS DISTINCT FROM 'string' THEN
      RAISE EXCEPTION 'invalid custom columns: every column needs an id and a name';
    END IF;
    IF (c ->> 'id') = ANY (ids) THEN
      RAISE EXCEPTION 'invalid custom columns: duplicate column id';
    END IF;
    ids := ids || (c ->> 'id');
    IF char_length(c ->> 'name') > 20 THEN
      RAISE EXCEPTION 'invalid custom columns: a name has at most 20 characters';
    END IF;
    IF (c ->> 'type') IS NULL OR (c ->> 'type') NOT IN ('text', 'select') THEN
      RAISE EXCEPTION 'invalid custom columns: type must be text or select';
    END IF;
    IF c ? 'deleted' AND jsonb_typeof(c -> 'deleted') NOT IN ('boolean', 'null') THEN
      RAISE EXCEPTION 'invalid custom columns: deleted must be true or false';
    END IF;
    IF coalesce((c ->> 'deleted')::boolean, false) = false THEN
      live := live + 1;
    END IF;
    IF c ? 'options' AND jsonb_typeof(c -> 'options') <> 'null' THEN
      IF jsonb_typeof(c -> 'options') <> 'array' OR jsonb_array_length(c -> 'options') > 30 THEN
        RAISE EXCEPTION 'invalid custom columns: at most 30 options per column';
      END IF;
      option_ids := '{}';
      FOR o IN SELECT value FROM jsonb_array_elements(c -> 'options') LOOP
        IF jsonb_typeof(o) <> 'object' OR jsonb_typeof(o -> 'id') IS DISTINCT FROM 'string'
           OR btrim(o ->> 'id') = '' OR jsonb_typeof(o -> 'name') IS DISTINCT FROM 'string'
           OR (o ->> 'id') = ANY (option_ids) THEN
          RAISE EXCEPTION 'invalid custom columns: every option needs a unique id and a name';
        END IF;
        option_ids := option_ids || (o ->> 'id');
        IF (o ->> 'color') IS NULL
           OR (o ->> 'color') NOT IN ('red', 'orange', 'yellow', 'green', 'blue', 'purple', 'pink', 'gray') THEN
          RAISE EXCEPTION 'invalid custom columns: unknown option colour';
        END IF;
      END LOOP;
    END IF;
  END LOOP;
  IF live > 10 THEN
    RAISE EXCEPTION 'invalid custom columns: at most 10 columns';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.set_project_custom_columns(p_project_id uuid, p_columns jsonb)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  stored jsonb;
BEGIN
  PERFORM api.require_level(p_project_id, 'editor');
  PERFORM api.validate_custom_columns(p_columns);
  UPDATE projects SET custom_columns = p_columns, updated_at = api.now_ms(), updated_by = auth.uid()
  WHERE id = p_project_id
  RETURNING custom_columns INTO stored;
  RETURN stored;
END
$$;

-- Shoot days.

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.project_shoot_days(uuid);
CREATE OR REPLACE FUNCTION public.project_shoot_days(p_project_id uuid)
RETURNS TABLE (id uuid, project_id uuid, day_order integer, the_date text, call_time text, on_set_time text,
               location_name text, location_address text, weather_note text, note text,
               latitude double precision, longitude double precision, scene_names text[], shot_ids text[],
               gear jsonb, timeline jsonb, site_info jsonb, members jsonb, updated_at text, deleted boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'viewer');
  RETURN QUERY
    SELECT d.id, d.project_id, d.day_order, api.ts(d.the_date), api.ts(d.call_time), api.ts(d.on_set_time),
           d.location_name, d.location_address, d.weather_note, d.note, d.latitude, d.longitude,
           d.scene_names, d.shot_ids, d.gear, d.timeline, d.site_info, d.members, api.ts(d.updated_at), d.deleted
    FROM shoot_days d
    WHERE d.project_id = p_project_id
    ORDER BY d.day_order, d.id;
END
$$;

-- Crew user ids named by a day's members list (compared as UUIDs, whatever their letter case).
CREATE OR REPLACE FUNCTION api.crew_user_ids(members jsonb) RETURNS uuid[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(array_agg(DISTINCT api.try_uuid(m ->> 'user_id'))
                  FILTER (WHERE api.try_uuid(m ->> 'user_id') IS NOT NULL), '{}')
  FROM jsonb_array_elements(CASE WHEN jsonb_typeof(members) = 'array' THEN members ELSE '[]' END) AS m
  WHERE jsonb_typeof(m) = 'object'
$$;

CREATE OR REPLACE FUNCTION public.upsert_shoot_day(
  p_id uuid, p_project_id uuid, p_day_order integer, p_scene_names text[], p_shot_ids text[],
  p_gear jsonb, p_timeline jsonb, p_site_info jsonb, p_members jsonb,
  p_the_date timestamptz DEFAULT NULL, p_call_time timestamptz DEFAULT NULL,
  p_on_set_time timestamptz DEFAULT NULL, p_location_name text DEFAULT NULL,
  p_location_address text DEFAULT NULL, p_latitude double precision DEFAULT NULL,
  p_longitude double precision DEFAULT NULL, p_weather_note text DEFAULT NULL, p_note text DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shoot_days%ROWTYPE;
  v_gear jsonb := coalesce(p_gear, '[]');
  v_timeline jsonb := coalesce(p_timeline, '[]');
  v_site jsonb := coalesce(p_site_info, '{}');
  v_crew jsonb := coalesce(p_members, '[]');
  v_before uuid[] := '{}';
  v_body text;
  u uuid;
BEGIN
  IF p_id IS NULL OR p_project_id IS NULL OR p_day_order IS NULL THEN
    RAISE EXCEPTION 'shoot day id, project and order required';
  END IF;
  IF jsonb_typeof(v_gear) <> 'array' OR jsonb_typeof(v_timeline) <> 'array' OR jsonb_typeof(v_crew) <> 'array'
     OR jsonb_typeof(v_site) <> 'object' THEN
    RAISE EXCEPTION 'invalid shoot day: gear, timeline and members are lists, site info an object';
  END IF;
  PERFORM api.require_level(p_project_id, 'editor');
  SELECT * INTO cur FROM shoot_days WHERE id = p_id FOR UPDATE;
  IF FOUND THEN
    IF cur.project_id <> p_project_id THEN
      RAISE EXCEPTION 'shoot day belongs to another project';
    END IF;
    IF NOT cur.deleted THEN
      v_before := api.crew_user_ids(cur.members);
    END IF;
  END IF;
  INSERT INTO shoot_days (id, project_id, day_order, the_date, call_time, on_set_time, location_name,
                          location_address, weather_note, note, latitude, longitude, scene_names, shot_ids,
                          gear, timeline, site_info, members, deleted, updated_at)
  VALUES (p_id, p_project_id, p_day_order, date_trunc('milliseconds', p_the_date),
          date_trunc('milliseconds', p_call_time), date_trunc('milliseconds', p_on_set_time), p_location_name,
          p_location_address, p_weather_note, p_note, p_latitude, p_longitude,
          array_remove(coalesce(p_scene_names, '{}'), NULL), array_remove(coalesce(p_shot_ids, '{}'), NULL),
          v_gear, v_timeline, v_site, v_crew, false, api.now_ms())
  ON CONFLICT (id) DO UPDATE SET
    day_order = excluded.day_order, the_date = excluded.the_date, call_time = excluded.call_time,
    on_set_time = excluded.on_set_time, location_name = excluded.location_name,
    location_address = excluded.location_address, weather_note = excluded.weather_note, note = excluded.note,
    latitude = excluded.latitude, longitude = excluded.longitude, scene_names = excluded.scene_names,
    shot_ids = excluded.shot_ids, gear = excluded.gear, timeline = excluded.timeline,
    site_info = excluded.site_info, members = excluded.members, deleted = false,
    updated_at = excluded.updated_at;

  IF p_the_date IS NOT NULL THEN
    v_body := to_char(p_the_date AT TIME ZONE 'Asia/Shanghai', 'FMMM') || ' 月 '
         || to_char(p_the_date AT TIME ZONE 'Asia/Shanghai', 'FMDD') || ' 日 拍摄通告';
  END IF;
  FOREACH u IN ARRAY api.crew_user_ids(v_crew) LOOP
    IF NOT u = ANY (v_before) THEN
      PERFORM api.notify_user(u, 'callsheet', p_project_id, NULL, uid, v_body, false);
    END IF;
  END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION public.delete_shoot_day(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p uuid;
BEGIN
  PERFORM api.require_user();
  SELECT project_id INTO p FROM shoot_days WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  PERFORM api.require_level(p, 'editor');
  UPDATE shoot_days SET deleted = true, updated_at = api.now_ms() WHERE id = p_id;
END
$$;

REVOKE ALL ON FUNCTION api.try_uuid(text), api.normalize_custom_fields(jsonb), api.change(text, jsonb, jsonb),
  api.merge_shot_changes(jsonb, jsonb), api.validate_custom_columns(jsonb), api.crew_user_ids(jsonb) FROM PUBLIC;
REVOKE ALL ON FUNCTION
  public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, double precision, text,
                     text, text, text[], text, text[], jsonb),
  public.set_shot_status(uuid, text), public.project_shots(uuid), public.delete_shot(uuid), public.restore_shot(uuid),
  public.set_project_custom_columns(uuid, jsonb), public.project_shoot_days(uuid),
  public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, timestamptz, timestamptz,
                          timestamptz, text, text, double precision, double precision, text, text),
  public.delete_shoot_day(uuid)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
  public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, double precision, text,
                     text, text, text[], text, text[], jsonb),
  public.set_shot_status(uuid, text), public.project_shots(uuid), public.delete_shot(uuid), public.restore_shot(uuid),
  public.set_project_custom_columns(uuid, jsonb), public.project_shoot_days(uuid),
  public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, timestamptz, timestamptz,
                          timestamptz, text, text, double precision, double precision, text, text),
  public.delete_shoot_day(uuid)
  TO authenticated, service_role;
