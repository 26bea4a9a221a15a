-- Field-list writes of shots and shoot days. A client names the fields it changed (p_fields) with
-- the time each was edited (p_field_times, milliseconds since the epoch); the server writes a
-- field only when that edit is not older than the one it holds, keeps the time of every field's
-- last write, and answers the row as it now stands. A row that is deleted is never written (nor
-- revived) this way. Calls without p_fields reach the whole-row procedures of 0015 unchanged.

SET client_min_messages = warning;

ALTER TABLE public.shots ADD COLUMN IF NOT EXISTS field_times jsonb NOT NULL DEFAULT '{}';
ALTER TABLE public.shoot_days ADD COLUMN IF NOT EXISTS field_times jsonb NOT NULL DEFAULT '{}';

CREATE OR REPLACE FUNCTION api.epoch_ms(t timestamptz) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN (extract(epoch FROM t) * 1000)::bigint;
END $$;

-- The edit time a client gave for `field`, or now when it gave none (or not a number).
CREATE OR REPLACE FUNCTION api.field_time(times jsonb, field text) RETURNS bigint
LANGUAGE sql VOLATILE AS $$
  SELECT CASE WHEN jsonb_typeof(times -> field) = 'number' THEN (times ->> field)::numeric::bigint
              ELSE api.epoch_ms(clock_timestamp()) END
$$;

-- Whether an edit made at `t` may overwrite the field whose last write `stored` records.
CREATE OR REPLACE FUNCTION api.field_wins(stored jsonb, field text, t bigint) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT jsonb_typeof(stored -> field) IS DISTINCT FROM 'number' OR (stored ->> field)::numeric <= t
$$;

-- Which of `fields`, edited at `times`, overwrite a row whose last writes `previous` records: the
-- newer edit wins per field. Answers the fields written, the fields lost (each once) and the row's
-- write times after the written ones.
CREATE OR REPLACE FUNCTION api.split_field_writes(previous jsonb, fields text[], times jsonb,
                                                  OUT written text[], OUT lost text[], OUT stored jsonb)
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  f text;
  t bigint;
BEGIN
  written := '{}';
  lost := '{}';
  stored := previous;
  FOREACH f IN ARRAY fields LOOP
    IF f = ANY (written) OR f = ANY (lost) THEN
      CONTINUE;
    END IF;
    t := api.field_time(times, f);
    IF api.field_wins(stored, f, t) THEN
      written := written || f;
      stored := stored || jsonb_build_object(f, t);
    ELSE
      lost := lost || f;
    END IF;
  END LOOP;
END
$$;

-- Writers that replace whole rows (the 0015 procedures, restores, other clients) stamp the time of
-- every column they change, so a later field-list write with an older edit does not undo them.
CREATE OR REPLACE FUNCTION api.stamp_changed_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  n jsonb;
  o jsonb;
  k text;
  stamp bigint := api.epoch_ms(clock_timestamp());
BEGIN
  IF current_setting('qv.field_write', true) = 'on' THEN
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW) - 'field_times';
  o := to_jsonb(OLD) - 'field_times';
  FOR k IN SELECT jsonb_object_keys(n) LOOP
    IF k = ANY (TG_ARGV) AND n -> k IS DISTINCT FROM o -> k THEN
      NEW.field_times := NEW.field_times
        || jsonb_build_object(CASE WHEN k = 'ref_image_path' THEN 'ref_image_paths' ELSE k END, stamp);
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS shots_stamp_fields ON public.shots;
CREATE TRIGGER shots_stamp_fields BEFORE UPDATE ON public.shots
  FOR EACH ROW EXECUTE FUNCTION api.stamp_changed_fields(
    'order', 'shot_number', 'size', 'movement', 'focal_length', 'shooting_time', 'shooting_scene', 'content',
    'dialogue', 'duration_sec', 'note', 'take_note', 'tags', 'ref_image_path', 'ref_image_paths', 'custom_fields');
DROP TRIGGER IF EXISTS shoot_days_stamp_fields ON public.shoot_days;
CREATE TRIGGER shoot_days_stamp_fields BEFORE UPDATE ON public.shoot_days
  FOR EACH ROW EXECUTE FUNCTION api.stamp_changed_fields(
    'day_order', 'the_date', 'call_time', 'on_set_time', 'location_name', 'location_address', 'latitude',
    'longitude', 'weather_note', 'note', 'scene_names', 'shot_ids', 'gear', 'timeline', 'site_info', 'members');

-- A shot as the field-list write answers it: the columns of project_shots, its deletion time and
-- the time of every field's last write.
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

CREATE OR REPLACE FUNCTION public.upsert_shot(
  p_id uuid, p_project_id uuid, p_order integer, p_shot_number text, p_size text, p_movement text,
  p_focal_length text, p_shooting_time text, p_shooting_scene text, p_content text, p_dialogue text,
  p_duration_sec double precision, p_note text, p_take_note text, p_ref_image_path text,
  p_ref_image_paths text[], p_status text, p_tags text[], p_fields text[], p_custom_fields jsonb DEFAULT NULL,
  p_field_times jsonb DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  known constant text[] := ARRAY['order', 'shot_number', 'size', 'movement', 'focal_length', 'shooting_time',
                                 'shooting_scene', 'content', 'dialogue', 'duration_sec', 'note', 'take_note',
                                 'tags', 'ref_image_paths', 'custom_fields'];
  cur shots%ROWTYPE;
  nxt shots%ROWTYPE;
  times jsonb := coalesce(p_field_times, '{}');
  stored jsonb;
  f text;
  t bigint;
  written text[] := '{}';
  lost text[] := '{}';
  v_changes jsonb := '[]';
  meta jsonb;
  last_event activity_events%ROWTYPE;
BEGIN
  IF p_fields IS NULL OR array_position(p_fields, NULL) IS NOT NULL
     OR EXISTS (SELECT 1 FROM unnest(p_fields) AS x WHERE NOT x = ANY (known)) THEN
    RAISE EXCEPTION 'invalid field list';
  END IF;
  IF p_field_times IS NOT NULL AND jsonb_typeof(p_field_times) <> 'object' THEN
    RAISE EXCEPTION 'invalid field times: an object is expected';
  END IF;
  IF p_id IS NULL OR p_project_id IS NULL THEN
    RAISE EXCEPTION 'shot id, project, order and number required';
  END IF;
  PERFORM api.require_level(p_project_id, 'editor');

  SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    -- A new row takes every field, as the whole-row write does (checks and event included).
    PERFORM public.upsert_shot(p_id, p_project_id, p_order, p_shot_number, p_size, p_movement, p_focal_length,
                               p_shooting_time, p_shooting_scene, p_content, p_dialogue, p_duration_sec, p_note,
                               p_take_note, p_ref_image_path, p_ref_image_paths, p_status, p_tags,
                               p_custom_fields);
    -- Only the named fields carry a time: the others hold no edit yet, so any later write of them
    -- wins, as after a whole-row insert.
    stored := '{}';
    FOREACH f IN ARRAY known LOOP
      IF f = ANY (p_fields) THEN
        stored := stored || jsonb_build_object(f, api.field_time(times, f));
      END IF;
    END LOOP;
    PERFORM set_config('qv.field_write', 'on', true);
    UPDATE shots SET field_times = stored WHERE id = p_id AND deleted_at IS NULL;
    PERFORM set_config('qv.field_write', 'off', true);
    RETURN api.shot_answer(p_id, '{}');
  END IF;
  IF cur.project_id <> p_project_id THEN
    RAISE EXCEPTION 'shot belongs to another project';
  END IF;
  IF cur.deleted_at IS NOT NULL THEN
    RETURN api.shot_answer(p_id, '{}');  -- deleted: nothing written, nothing revived
  END IF;

  IF p_status IS NULL OR p_status NOT IN ('pending', 'shot', 'reshoot', 'cancelled') THEN
    RAISE EXCEPTION 'invalid shot status';
  END IF;
  nxt := cur;
  SELECT w.written, w.lost, w.stored INTO written, lost, stored
    FROM api.split_field_writes(cur.field_times, p_fields, times) w;

  IF 'order' = ANY (written) THEN
    IF p_order IS NULL THEN RAISE EXCEPTION 'shot id, project, order and number required'; END IF;
    nxt."order" := p_order;
  END IF;
  IF 'shot_number' = ANY (written) THEN
    IF p_shot_number IS NULL THEN RAISE EXCEPTION 'shot id, project, order and number required'; END IF;
    nxt.shot_number := p_shot_number;
  END IF;
  IF 'size' = ANY (written) THEN nxt.size := coalesce(p_size, ''); END IF;
  IF 'movement' = ANY (written) THEN nxt.movement := coalesce(p_movement, ''); END IF;
  IF 'focal_length' = ANY (written) THEN nxt.focal_length := p_focal_length; END IF;
  IF 'shooting_time' = ANY (written) THEN nxt.shooting_time := nullif(btrim(p_shooting_time), ''); END IF;
  IF 'shooting_scene' = ANY (written) THEN nxt.shooting_scene := nullif(btrim(p_shooting_scene), ''); END IF;
  IF 'content' = ANY (written) THEN nxt.content := coalesce(p_content, ''); END IF;
  IF 'dialogue' = ANY (written) THEN nxt.dialogue := p_dialogue; END IF;
  IF 'duration_sec' = ANY (written) THEN nxt.duration_sec := p_duration_sec; END IF;
  IF 'note' = ANY (written) THEN nxt.note := p_note; END IF;
  IF 'take_note' = ANY (written) THEN nxt.take_note := p_take_note; END IF;
  IF 'tags' = ANY (written) THEN
    nxt.tags := coalesce(p_tags, '{}');
    IF cardinality(nxt.tags) > 10 OR array_position(nxt.tags, NULL) IS NOT NULL THEN
      RAISE EXCEPTION 'invalid tags: at most 10 texts';
    END IF;
  END IF;
  IF 'ref_image_paths' = ANY (written) THEN
    nxt.ref_image_paths := coalesce(p_ref_image_paths, '{}');
    nxt.ref_image_path := p_ref_image_path;
    IF cardinality(nxt.ref_image_paths) > 9 OR array_position(nxt.ref_image_paths, NULL) IS NOT NULL THEN
      RAISE EXCEPTION 'invalid reference images: at most 9 paths';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(array_append(nxt.ref_image_paths, p_ref_image_path)) AS p
               WHERE p IS NOT NULL AND NOT (api.valid_object_key(p) AND p LIKE '%/%'
                                            AND api.object_project(p) IS NOT DISTINCT FROM p_project_id)) THEN
      RAISE EXCEPTION 'invalid reference images: object keys of this project only';
    END IF;
  END IF;
  IF 'custom_fields' = ANY (written) AND p_custom_fields IS NOT NULL THEN
    nxt.custom_fields := api.normalize_custom_fields(p_custom_fields);
  END IF;

  IF cardinality(written) = 0 AND cardinality(lost) = 0 THEN
    RETURN api.shot_answer(p_id, lost);
  END IF;

  -- What this write replaced, and what it could not write over a newer edit: both stay in the
  -- feed, where a revert brings them back.
  v_changes := api.change('shot_number', to_jsonb(cur.shot_number), to_jsonb(nxt.shot_number))
          || api.change('size', to_jsonb(cur.size), to_jsonb(nxt.size))
          || api.change('movement', to_jsonb(cur.movement), to_jsonb(nxt.movement))
          || api.change('focal_length', to_jsonb(cur.focal_length), to_jsonb(nxt.focal_length))
          || api.change('shooting_time', to_jsonb(cur.shooting_time), to_jsonb(nxt.shooting_time))
          || api.change('shooting_scene', to_jsonb(cur.shooting_scene), to_jsonb(nxt.shooting_scene))
          || api.change('content', to_jsonb(cur.content), to_jsonb(nxt.content))
          || api.change('dialogue', to_jsonb(cur.dialogue), to_jsonb(nxt.dialogue))
          || api.change('duration_sec', to_jsonb(cur.duration_sec), to_jsonb(nxt.duration_sec))
          || api.change('note', to_jsonb(cur.note), to_jsonb(nxt.note))
          || api.change('take_note', to_jsonb(cur.take_note), to_jsonb(nxt.take_note))
          || api.change('tags', to_jsonb(cur.tags), to_jsonb(nxt.tags))
          || api.change('ref_image_path', to_jsonb(cur.ref_image_path), to_jsonb(nxt.ref_image_path));
  IF 'shot_number' = ANY (lost) THEN v_changes := v_changes || api.change('shot_number', to_jsonb(p_shot_number), to_jsonb(cur.shot_number)); END IF;
  IF 'size' = ANY (lost) THEN v_changes := v_changes || api.change('size', to_jsonb(coalesce(p_size, '')), to_jsonb(cur.size)); END IF;
  IF 'movement' = ANY (lost) THEN v_changes := v_changes || api.change('movement', to_jsonb(coalesce(p_movement, '')), to_jsonb(cur.movement)); END IF;
  IF 'focal_length' = ANY (lost) THEN v_changes := v_changes || api.change('focal_length', to_jsonb(p_focal_length), to_jsonb(cur.focal_length)); END IF;
  IF 'shooting_time' = ANY (lost) THEN v_changes := v_changes || api.change('shooting_time', to_jsonb(nullif(btrim(p_shooting_time), '')), to_jsonb(cur.shooting_time)); END IF;
  IF 'shooting_scene' = ANY (lost) THEN v_changes := v_changes || api.change('shooting_scene', to_jsonb(nullif(btrim(p_shooting_scene), '')), to_jsonb(cur.shooting_scene)); END IF;
  IF 'content' = ANY (lost) THEN v_changes := v_changes || api.change('content', to_jsonb(coalesce(p_content, '')), to_jsonb(cur.content)); END IF;
  IF 'dialogue' = ANY (lost) THEN v_changes := v_changes || api.change('dialogue', to_jsonb(p_dialogue), to_jsonb(cur.dialogue)); END IF;
  IF 'duration_sec' = ANY (lost) THEN v_changes := v_changes || api.change('duration_sec', to_jsonb(p_duration_sec), to_jsonb(cur.duration_sec)); END IF;
  IF 'note' = ANY (lost) THEN v_changes := v_changes || api.change('note', to_jsonb(p_note), to_jsonb(cur.note)); END IF;
  IF 'take_note' = ANY (lost) THEN v_changes := v_changes || api.change('take_note', to_jsonb(p_take_note), to_jsonb(cur.take_note)); END IF;
  IF 'tags' = ANY (lost) THEN v_changes := v_changes || api.change('tags', to_jsonb(coalesce(p_tags, '{}')), to_jsonb(cur.tags)); END IF;

  IF cardinality(written) > 0 THEN
    PERFORM set_config('qv.field_write', 'on', true);
    UPDATE shots SET "order" = nxt."order", shot_number = nxt.shot_number, size = nxt.size,
                     movement = nxt.movement, focal_length = nxt.focal_length, shooting_time = nxt.shooting_time,
                     shooting_scene = nxt.shooting_scene, content = nxt.content, dialogue = nxt.dialogue,
                     duration_sec = nxt.duration_sec, note = nxt.note, take_note = nxt.take_note, tags = nxt.tags,
                     ref_image_path = nxt.ref_image_path, ref_image_paths = nxt.ref_image_paths,
                     custom_fields = nxt.custom_fields, field_times = stored, updated_at = api.now_ms(),
                     updated_by = uid
    WHERE id = p_id;
    PERFORM set_config('qv.field_write', 'off', true);
  END IF;

  IF v_changes = '[]'::jsonb AND cur.ref_image_paths = nxt.ref_image_paths
     AND NOT ('ref_image_paths' = ANY (lost) AND cur.ref_image_paths <> coalesce(p_ref_image_paths, '{}')) THEN
    RETURN api.shot_answer(p_id, lost);  -- order alone, or nothing at all
  END IF;
  meta := jsonb_build_object('shot_number', nxt.shot_number, 'changes', v_changes);
  IF cur.ref_image_paths <> nxt.ref_image_paths THEN
    meta := meta || jsonb_build_object('ref_images',
                      jsonb_build_object('from', to_jsonb(cur.ref_image_paths), 'to', to_jsonb(nxt.ref_image_paths)));
  ELSIF 'ref_image_paths' = ANY (lost) AND cur.ref_image_paths <> coalesce(p_ref_image_paths, '{}') THEN
    meta := meta || jsonb_build_object('ref_images',
                      jsonb_build_object('from', to_jsonb(coalesce(p_ref_image_paths, '{}')),
                                         'to', to_jsonb(cur.ref_image_paths)));
  END IF;
  IF cardinality(lost) > 0 THEN
    meta := meta || jsonb_build_object('superseded', to_jsonb(lost));
  END IF;

  -- Consecutive edits of one shot by one person within a minute make one feed entry.
  SELECT * INTO last_event FROM activity_events
  WHERE project_id = p_project_id AND entity_id = p_id
  ORDER BY seq DESC LIMIT 1 FOR UPDATE;
  IF cardinality(lost) = 0 AND FOUND AND last_event.kind = 'shot.updated' AND last_event.actor_id = uid
     AND NOT last_event.metadata ? 'superseded'
     AND last_event.created_at > api.now_ms() - interval '60 seconds' THEN
    meta := api.merge_shot_changes(last_event.metadata, meta);
    IF meta -> 'changes' = '[]'::jsonb AND NOT meta ? 'ref_images' THEN
      DELETE FROM activity_events WHERE id = last_event.id;
    ELSE
      UPDATE activity_events SET metadata = meta, created_at = api.now_ms() WHERE id = last_event.id;
    END IF;
    RETURN api.shot_answer(p_id, lost);
  END IF;
  PERFORM api.log_activity(p_project_id, uid, 'shot.updated', 'shot', p_id, '修改了镜头', meta);
  RETURN api.shot_answer(p_id, lost);
END
$$;

-- A shoot day as the field-list write answers it: the columns of project_shoot_days and the time
-- of every field's last write.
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

CREATE OR REPLACE FUNCTION public.upsert_shoot_day(
  p_id uuid, p_project_id uuid, p_day_order integer, p_scene_names text[], p_shot_ids text[],
  p_gear jsonb, p_timeline jsonb, p_site_info jsonb, p_members jsonb, p_fields text[],
  p_the_date timestamptz DEFAULT NULL, p_call_time timestamptz DEFAULT NULL,
  p_on_set_time timestamptz DEFAULT NULL, p_location_name text DEFAULT NULL,
  p_location_address text DEFAULT NULL, p_latitude double precision DEFAULT NULL,
  p_longitude double precision DEFAULT NULL, p_weather_note text DEFAULT NULL, p_note text DEFAULT NULL,
  p_field_times jsonb DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  known constant text[] := ARRAY['day_order', 'the_date', 'call_time', 'on_set_time', 'location_name',
                                 'location_address', 'latitude', 'longitude', 'weather_note', 'note',
                                 'scene_names', 'shot_ids', 'gear', 'timeline', 'site_info', 'members'];
  cur shoot_days%ROWTYPE;
  nxt shoot_days%ROWTYPE;
  times jsonb := coalesce(p_field_times, '{}');
  stored jsonb;
  f text;
  t bigint;
  written text[] := '{}';
  lost text[] := '{}';
  v_body text;
  u uuid;
BEGIN
  IF p_fields IS NULL OR array_position(p_fields, NULL) IS NOT NULL
     OR EXISTS (SELECT 1 FROM unnest(p_fields) AS x WHERE NOT x = ANY (known)) THEN
    RAISE EXCEPTION 'invalid field list';
  END IF;
  IF p_field_times IS NOT NULL AND jsonb_typeof(p_field_times) <> 'object' THEN
    RAISE EXCEPTION 'invalid field times: an object is expected';
  END IF;
  IF p_id IS NULL OR p_project_id IS NULL THEN
    RAISE EXCEPTION 'shoot day id, project and order required';
  END IF;
  PERFORM api.require_level(p_project_id, 'editor');

  SELECT * INTO cur FROM shoot_days WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM public.upsert_shoot_day(p_id, p_project_id, p_day_order, p_scene_names, p_shot_ids, p_gear,
                                    p_timeline, p_site_info, p_members, p_the_date, p_call_time, p_on_set_time,
                                    p_location_name, p_location_address, p_latitude, p_longitude, p_weather_note,
                                    p_note);
    -- Only the named fields carry a time: the others hold no edit yet, so any later write of them
    -- wins, as after a whole-row insert.
    stored := '{}';
    FOREACH f IN ARRAY known LOOP
      IF f = ANY (p_fields) THEN
        stored := stored || jsonb_build_object(f, api.field_time(times, f));
      END IF;
    END LOOP;
    PERFORM set_config('qv.field_write', 'on', true);
    UPDATE shoot_days SET field_times = stored WHERE id = p_id;
    PERFORM set_config('qv.field_write', 'off', true);
    RETURN api.shoot_day_answer(p_id, '{}');
  END IF;
  IF cur.project_id <> p_project_id THEN
    RAISE EXCEPTION 'shoot day belongs to another project';
  END IF;
  IF cur.deleted THEN
    RETURN api.shoot_day_answer(p_id, '{}');  -- deleted: nothing written, nothing revived
  END IF;

  nxt := cur;
  SELECT w.written, w.lost, w.stored INTO written, lost, stored
    FROM api.split_field_writes(cur.field_times, p_fields, times) w;

  IF 'day_order' = ANY (written) THEN
    IF p_day_order IS NULL THEN RAISE EXCEPTION 'shoot day id, project and order required'; END IF;
    nxt.day_order := p_day_order;
  END IF;
  IF 'the_date' = ANY (written) THEN nxt.the_date := date_trunc('milliseconds', p_the_date); END IF;
  IF 'call_time' = ANY (written) THEN nxt.call_time := date_trunc('milliseconds', p_call_time); END IF;
  IF 'on_set_time' = ANY (written) THEN nxt.on_set_time := date_trunc('milliseconds', p_on_set_time); END IF;
  IF 'location_name' = ANY (written) THEN nxt.location_name := p_location_name; END IF;
  IF 'location_address' = ANY (written) THEN nxt.location_address := p_location_address; END IF;
  IF 'latitude' = ANY (written) THEN nxt.latitude := p_latitude; END IF;
  IF 'longitude' = ANY (written) THEN nxt.longitude := p_longitude; END IF;
  IF 'weather_note' = ANY (written) THEN nxt.weather_note := p_weather_note; END IF;
  IF 'note' = ANY (written) THEN nxt.note := p_note; END IF;
  IF 'scene_names' = ANY (written) THEN nxt.scene_names := array_remove(coalesce(p_scene_names, '{}'), NULL); END IF;
  IF 'shot_ids' = ANY (written) THEN nxt.shot_ids := array_remove(coalesce(p_shot_ids, '{}'), NULL); END IF;
  IF 'gear' = ANY (written) THEN nxt.gear := coalesce(p_gear, '[]'); END IF;
  IF 'timeline' = ANY (written) THEN nxt.timeline := coalesce(p_timeline, '[]'); END IF;
  IF 'site_info' = ANY (written) THEN nxt.site_info := coalesce(p_site_info, '{}'); END IF;
  IF 'members' = ANY (written) THEN nxt.members := coalesce(p_members, '[]'); END IF;
  IF jsonb_typeof(nxt.gear) <> 'array' OR jsonb_typeof(nxt.timeline) <> 'array'
     OR jsonb_typeof(nxt.members) <> 'array' OR jsonb_typeof(nxt.site_info) <> 'object' THEN
    RAISE EXCEPTION 'invalid shoot day: gear, timeline and members are lists, site info an object';
  END IF;

  IF cardinality(written) = 0 THEN
    RETURN api.shoot_day_answer(p_id, lost);
  END IF;
  PERFORM set_config('qv.field_write', 'on', true);
  UPDATE shoot_days SET day_order = nxt.day_order, the_date = nxt.the_date, call_time = nxt.call_time,
                        on_set_time = nxt.on_set_time, location_name = nxt.location_name,
                        location_address = nxt.location_address, weather_note = nxt.weather_note,
                        note = nxt.note, latitude = nxt.latitude, longitude = nxt.longitude,
                        scene_names = nxt.scene_names, shot_ids = nxt.shot_ids, gear = nxt.gear,
                        timeline = nxt.timeline, site_info = nxt.site_info, members = nxt.members,
                        field_times = stored, updated_at = api.now_ms()
  WHERE id = p_id;
  PERFORM set_config('qv.field_write', 'off', true);

  IF 'members' = ANY (written) THEN
    IF nxt.the_date IS NOT NULL THEN
      v_body := to_char(nxt.the_date AT TIME ZONE 'Asia/Shanghai', 'FMMM') || ' 月 '
           || to_char(nxt.the_date AT TIME ZONE 'Asia/Shanghai', 'FMDD') || ' 日 拍摄通告';
    END IF;
    FOREACH u IN ARRAY api.crew_user_ids(nxt.members) LOOP
      IF NOT u = ANY (api.crew_user_ids(cur.members)) THEN
        PERFORM api.notify_user(u, 'callsheet', p_project_id, NULL, uid, v_body, false);
      END IF;
    END LOOP;
  END IF;
  RETURN api.shoot_day_answer(p_id, lost);
END
$$;

REVOKE ALL ON FUNCTION api.epoch_ms(timestamptz), api.field_time(jsonb, text), api.field_wins(jsonb, text, bigint),
  api.split_field_writes(jsonb, text[], jsonb), api.shot_answer(uuid, text[]), api.shoot_day_answer(uuid, text[])
  FROM PUBLIC;
REVOKE ALL ON FUNCTION
  public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, double precision, text,
                     text, text, text[], text, text[], text[], jsonb, jsonb),
  public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, text[], timestamptz,
                          timestamptz, timestamptz, text, text, double precision, double precision, text, text,
                          jsonb)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
  public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, double precision, text,
                     text, text, text[], text, text[], text[], jsonb, jsonb),
  public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, text[], timestamptz,
                          timestamptz, timestamptz, text, text, double precision, double precision, text, text,
                          jsonb)
  TO authenticated, service_role;
