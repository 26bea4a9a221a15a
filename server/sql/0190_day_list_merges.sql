-- Lists of shoot days merged by element, as those of shots: a field-list write of "upsert_shoot_day"
-- may send, for the scenes, the single shots, the gear, the day flow and the crew, the list as it
-- stood before the writer's edits (p_list_bases); the server takes out what the writer removed since
-- and adds what it added, into the list it holds. Elements are compared whole (texts, or objects as
-- JSON values); an object element with an "id" (gear, day flow) is one line: the writer's change of
-- a line that another member changed or removed meanwhile, and its removal of a line another member
-- changed meanwhile, are the writer's loss, answered as lost, and the other member's line stands.
-- A list sent without its base is written as before. Re-runnable.

SET client_min_messages = warning;

-- A list of texts as "merge_list" merges it, NULLs left out; as sent when there is no base.
CREATE OR REPLACE FUNCTION api.merge_text_list(stored text[], base jsonb, sent text[]) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN jsonb_typeof(base) = 'array'
              THEN api.merge_list(stored, api.json_texts(base), array_remove(coalesce(sent, '{}'), NULL))
              ELSE array_remove(coalesce(sent, '{}'), NULL) END
$$;

-- The "id" of an object element, or NULL.
CREATE OR REPLACE FUNCTION api.json_line_id(e jsonb) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN jsonb_typeof(e) = 'object' AND jsonb_typeof(e -> 'id') = 'string' THEN e ->> 'id' END
$$;

-- Whether the array holds a value equal to `e` (whole, not contained in part as with @>).
CREATE OR REPLACE FUNCTION api.json_list_has(list jsonb, e jsonb) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT EXISTS (SELECT 1 FROM jsonb_array_elements(list) AS a(x) WHERE a.x = e)
$$;

-- Whether the array holds an element of line `line`.
CREATE OR REPLACE FUNCTION api.json_list_has_line(list jsonb, line text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT EXISTS (SELECT 1 FROM jsonb_array_elements(list) AS a(x) WHERE api.json_line_id(a.x) = line)
$$;

-- `stored` with what `sent` removed from `base` taken out and what it added appended (in its
-- order); `sent` itself when the list still is `base`, or when there is no base (or `sent` is no
-- list, which the caller refuses). `lost` when a line (an object's "id") the
-- writer changed or removed was changed or removed by someone else meanwhile: that line stays as
-- stored.
CREATE OR REPLACE FUNCTION api.merge_json_list(stored jsonb, base jsonb, sent jsonb, OUT list jsonb, OUT lost boolean)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s jsonb := CASE WHEN jsonb_typeof(stored) = 'array' THEN stored ELSE '[]' END;
  b jsonb := CASE WHEN jsonb_typeof(base) = 'array' THEN base ELSE '[]' END;
  w jsonb := CASE WHEN jsonb_typeof(sent) = 'array' THEN sent ELSE '[]' END;
  e jsonb;
  changed jsonb;
  line text;
BEGIN
  lost := false;
  IF jsonb_typeof(base) IS DISTINCT FROM 'array' OR jsonb_typeof(sent) IS DISTINCT FROM 'array' OR s = b THEN
    list := coalesce(sent, '[]');
    RETURN;
  END IF;
  list := '[]';
  -- What is stored, less what the writer removed; a line the writer changed takes its new value in
  -- its place.
  FOR e IN SELECT x FROM jsonb_array_elements(s) AS a(x) LOOP
    line := api.json_line_id(e);
    IF api.json_list_has(b, e) AND NOT api.json_list_has(w, e) THEN
      IF line IS NOT NULL THEN
        SELECT a.x INTO changed FROM jsonb_array_elements(w) AS a(x)
          WHERE api.json_line_id(a.x) = line AND NOT api.json_list_has(b, a.x) LIMIT 1;
        IF FOUND AND NOT api.json_list_has(list, changed) THEN list := list || jsonb_build_array(changed); END IF;
      END IF;
    ELSE
      list := list || jsonb_build_array(e);
      -- A line another member changed meanwhile that the writer removed: it stays.
      IF line IS NOT NULL AND NOT api.json_list_has(b, e) AND api.json_list_has_line(b, line)
         AND NOT api.json_list_has_line(w, line) THEN
        lost := true;
      END IF;
    END IF;
  END LOOP;
  -- What the writer added, unless its line was changed or removed by someone else meanwhile.
  FOR e IN SELECT x FROM jsonb_array_elements(w) AS a(x) LOOP
    CONTINUE WHEN api.json_list_has(b, e) OR api.json_list_has(list, e);
    line := api.json_line_id(e);
    IF line IS NOT NULL AND (api.json_list_has_line(list, line)
                             OR (api.json_list_has_line(b, line) AND NOT api.json_list_has_line(s, line))) THEN
      lost := true;
      CONTINUE;
    END IF;
    list := list || jsonb_build_array(e);
  END LOOP;
END
$$;

REVOKE ALL ON FUNCTION api.merge_text_list(text[], jsonb, text[]), api.merge_json_list(jsonb, jsonb, jsonb),
  api.json_line_id(jsonb), api.json_list_has(jsonb, jsonb), api.json_list_has_line(jsonb, text) FROM PUBLIC;

DROP FUNCTION IF EXISTS public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, text[], timestamptz,
                          timestamptz, timestamptz, text, text, double precision, double precision, text, text,
                          jsonb);

CREATE OR REPLACE FUNCTION public.upsert_shoot_day(
  p_id uuid, p_project_id uuid, p_day_order integer, p_scene_names text[], p_shot_ids text[],
  p_gear jsonb, p_timeline jsonb, p_site_info jsonb, p_members jsonb, p_fields text[],
  p_the_date timestamptz DEFAULT NULL, p_call_time timestamptz DEFAULT NULL,
  p_on_set_time timestamptz DEFAULT NULL, p_location_name text DEFAULT NULL,
  p_location_address text DEFAULT NULL, p_latitude double precision DEFAULT NULL,
  p_longitude double precision DEFAULT NULL, p_weather_note text DEFAULT NULL, p_note text DEFAULT NULL,
  p_field_times jsonb DEFAULT NULL, p_list_bases jsonb DEFAULT NULL)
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
  bases jsonb := coalesce(p_list_bases, '{}');
  merged record;
BEGIN
  IF p_fields IS NULL OR array_position(p_fields, NULL) IS NOT NULL
     OR EXISTS (SELECT 1 FROM unnest(p_fields) AS x WHERE NOT x = ANY (known)) THEN
    RAISE EXCEPTION 'invalid field list';
  END IF;
  IF p_field_times IS NOT NULL AND jsonb_typeof(p_field_times) <> 'object' THEN
    RAISE EXCEPTION 'invalid field times: an object is expected';
  END IF;
  IF jsonb_typeof(bases) <> 'object' THEN
    RAISE EXCEPTION 'invalid list bases: an object is expected';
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
  -- A list sent with the value its edits were made to merges what they added and removed, whatever
  -- the edit times, as the lists of shots do.
  FOREACH f IN ARRAY ARRAY['scene_names', 'shot_ids', 'gear', 'timeline', 'members'] LOOP
    IF f = ANY (lost) AND jsonb_typeof(bases -> f) = 'array' THEN
      lost := array_remove(lost, f);
      written := written || f;
    END IF;
  END LOOP;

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
  IF 'scene_names' = ANY (written) THEN
    nxt.scene_names := api.merge_text_list(cur.scene_names, bases -> 'scene_names', p_scene_names);
  END IF;
  IF 'shot_ids' = ANY (written) THEN
    nxt.shot_ids := api.merge_text_list(cur.shot_ids, bases -> 'shot_ids', p_shot_ids);
  END IF;
  IF 'gear' = ANY (written) THEN
    SELECT * INTO merged FROM api.merge_json_list(cur.gear, bases -> 'gear', coalesce(p_gear, '[]'));
    nxt.gear := merged.list;
    IF merged.lost THEN lost := lost || 'gear'::text; END IF;
  END IF;
  IF 'timeline' = ANY (written) THEN
    SELECT * INTO merged FROM api.merge_json_list(cur.timeline, bases -> 'timeline', coalesce(p_timeline, '[]'));
    nxt.timeline := merged.list;
    IF merged.lost THEN lost := lost || 'timeline'::text; END IF;
  END IF;
  IF 'site_info' = ANY (written) THEN nxt.site_info := coalesce(p_site_info, '{}'); END IF;
  IF 'members' = ANY (written) THEN
    SELECT * INTO merged FROM api.merge_json_list(cur.members, bases -> 'members', coalesce(p_members, '[]'));
    nxt.members := merged.list;
    IF merged.lost THEN lost := lost || 'members'::text; END IF;
  END IF;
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

REVOKE ALL ON FUNCTION public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, text[], timestamptz,
                          timestamptz, timestamptz, text, text, double precision, double precision, text, text,
                          jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.upsert_shoot_day(uuid, uuid, integer, text[], text[], jsonb, jsonb, jsonb, jsonb, text[], timestamptz,
                          timestamptz, timestamptz, text, text, double precision, double precision, text, text,
                          jsonb, jsonb) TO authenticated, service_role;
