-- Crew entries of a shoot day merged one by one. No identifier of an entry travels, so an entry is
-- known by what the row gives: the linked account ("user_id", a person is on a day once) or else its
-- "sort_order" (each entry made gets the next number, never reused). A key two entries of one list
-- share identifies neither: those entries are compared whole, as before. Two members' changes of
-- one entry keep both where they touch different keys; where both changed one key, or one changed
-- an entry the other removed, the later edit of the crew (the field times) decides, and the writer
-- whose edit lost is answered "members" in "lost". Two entries typed in at once under one number
-- are both kept, the writer's under the next free number. The same element merge serves the items
-- of gear kits (known by category and name). Re-runnable.

SET client_min_messages = warning;

-- What identifies an element of a list of `kind`, or NULL: a crew entry ('crew') by its linked
-- account, else its sort order; a gear kit item ('kit') by its category and name.
CREATE OR REPLACE FUNCTION api.list_entry_key(kind text, e jsonb) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN jsonb_typeof(e) IS DISTINCT FROM 'object' THEN NULL
              WHEN kind = 'kit' THEN
                CASE WHEN jsonb_typeof(e -> 'name') = 'string' AND jsonb_typeof(e -> 'category') = 'string'
                     THEN 'item:' || (e ->> 'category') || '|' || (e ->> 'name') END
              WHEN jsonb_typeof(e -> 'user_id') = 'string' AND e ->> 'user_id' <> '' THEN 'user:' || lower(e ->> 'user_id')
              WHEN jsonb_typeof(e -> 'sort_order') = 'number' THEN 'sort:' || (e ->> 'sort_order') END
$$;

-- The first element of `list` with key `k`, or NULL.
CREATE OR REPLACE FUNCTION api.list_entry(kind text, list jsonb, k text) RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
  SELECT a.x FROM jsonb_array_elements(list) AS a(x) WHERE api.list_entry_key(kind, a.x) = k LIMIT 1
$$;

-- One entry as two writers left it from `base` (NULL: both added it): each key as whichever side
-- changed it; `conflict` when both changed one key differently, which `sent_newer` decides.
CREATE OR REPLACE FUNCTION api.merge_list_entry(stored jsonb, base jsonb, sent jsonb, sent_newer boolean,
                                                OUT entry jsonb, OUT conflict boolean)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text;
  v jsonb;
BEGIN
  entry := '{}';
  conflict := false;
  FOR f IN SELECT jsonb_object_keys(stored) UNION SELECT jsonb_object_keys(sent)
           UNION SELECT jsonb_object_keys(coalesce(base, '{}')) LOOP
    IF sent -> f IS NOT DISTINCT FROM stored -> f THEN
      v := stored -> f;
    ELSIF base IS NOT NULL AND sent -> f IS NOT DISTINCT FROM base -> f THEN
      v := stored -> f;
    ELSIF base IS NOT NULL AND stored -> f IS NOT DISTINCT FROM base -> f THEN
      v := sent -> f;
    ELSIF base IS NULL AND f = 'sort_order' THEN
      v := stored -> f;
    ELSE
      conflict := true;
      v := CASE WHEN sent_newer THEN sent -> f ELSE stored -> f END;
    END IF;
    IF v IS NOT NULL AND jsonb_typeof(v) <> 'null' THEN entry := entry || jsonb_build_object(f, v); END IF;
  END LOOP;
END
$$;

-- `stored` with the changes `sent` made to `base` merged in, element by element by their keys
-- (see above); `sent` itself when the list still is `base` or there is no base. `lost` when the
-- writer's edit lost a conflict.
CREATE OR REPLACE FUNCTION api.merge_keyed_list(kind text, stored jsonb, base jsonb, sent jsonb, sent_newer boolean,
                                                OUT list jsonb, OUT lost boolean)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s jsonb := CASE WHEN jsonb_typeof(stored) = 'array' THEN stored ELSE '[]' END;
  b jsonb := CASE WHEN jsonb_typeof(base) = 'array' THEN base ELSE '[]' END;
  w jsonb := CASE WHEN jsonb_typeof(sent) = 'array' THEN sent ELSE '[]' END;
  unsure text[];
  e jsonb;
  k text;
  be jsonb;
  se jsonb;
  we jsonb;
  merged record;
  top numeric;
BEGIN
  lost := false;
  IF jsonb_typeof(base) IS DISTINCT FROM 'array' OR jsonb_typeof(sent) IS DISTINCT FROM 'array' OR s = b THEN
    list := coalesce(sent, '[]');
    RETURN;
  END IF;
  SELECT coalesce(array_agg(DISTINCT d.k), '{}') INTO unsure
  FROM (SELECT api.list_entry_key(kind, a.x) AS k FROM (VALUES (1, s), (2, b), (3, w)) AS l(n, j)
          CROSS JOIN LATERAL jsonb_array_elements(l.j) AS a(x)
        GROUP BY l.n, api.list_entry_key(kind, a.x) HAVING count(*) > 1) AS d
  WHERE d.k IS NOT NULL;

  list := '[]';
  -- What is stored, with the writer's changes and removals of the entries it read.
  FOR e IN SELECT x FROM jsonb_array_elements(s) AS a(x) LOOP
    k := api.list_entry_key(kind, e);
    IF k IS NULL OR k = ANY (unsure) THEN
      IF NOT (api.json_list_has(b, e) AND NOT api.json_list_has(w, e)) THEN list := list || jsonb_build_array(e); END IF;
      CONTINUE;
    END IF;
    be := api.list_entry(kind, b, k);
    IF be IS NULL THEN
      list := list || jsonb_build_array(e);  -- added meanwhile
      CONTINUE;
    END IF;
    we := api.list_entry(kind, w, k);
    IF we IS NULL THEN
      -- Removed by the writer; changed meanwhile by another member, the later edit decides.
      CONTINUE WHEN e = be OR sent_newer;
      lost := true;
      list := list || jsonb_build_array(e);
      CONTINUE;
    END IF;
    SELECT * INTO merged FROM api.merge_list_entry(e, be, we, sent_newer);
    list := list || jsonb_build_array(merged.entry);
    IF merged.conflict AND NOT sent_newer THEN lost := true; END IF;
  END LOOP;

  -- What the writer added, and its changes of entries removed meanwhile.
  FOR e IN SELECT x FROM jsonb_array_elements(w) AS a(x) LOOP
    k := api.list_entry_key(kind, e);
    IF k IS NULL OR k = ANY (unsure) THEN
      IF NOT api.json_list_has(b, e) AND NOT api.json_list_has(list, e) THEN list := list || jsonb_build_array(e); END IF;
      CONTINUE;
    END IF;
    be := api.list_entry(kind, b, k);
    se := api.list_entry(kind, s, k);
    IF be IS NOT NULL THEN
      IF se IS NULL AND e IS DISTINCT FROM be THEN
        IF sent_newer THEN list := list || jsonb_build_array(e); ELSE lost := true; END IF;
      END IF;
      CONTINUE;
    END IF;
    IF se IS NULL THEN
      list := list || jsonb_build_array(e);
    ELSIF e <> se AND left(k, 5) <> 'sort:' THEN
      -- One person (one item) added by both: one entry.
      SELECT * INTO merged FROM api.merge_list_entry(se, NULL, e, sent_newer);
      list := (SELECT jsonb_agg(CASE WHEN api.list_entry_key(kind, a.x) = k THEN merged.entry ELSE a.x END ORDER BY a.n)
               FROM jsonb_array_elements(list) WITH ORDINALITY AS a(x, n));
      IF merged.conflict AND NOT sent_newer THEN lost := true; END IF;
    ELSIF e <> se THEN
      -- Two people typed in at once under one number: the writer's goes last, under the next free
      -- one (unless a write of it whose answer was lost put it there already).
      CONTINUE WHEN EXISTS (SELECT 1 FROM jsonb_array_elements(list) AS a(x)
                            WHERE a.x - 'sort_order' = e - 'sort_order' AND NOT api.json_list_has(b, a.x));
      SELECT coalesce(max((a.x ->> 'sort_order')::numeric), 0) INTO top
      FROM jsonb_array_elements(list || w) AS a(x) WHERE jsonb_typeof(a.x -> 'sort_order') = 'number';
      list := list || jsonb_build_array(jsonb_set(e, '{sort_order}', to_jsonb(top + 1)));
    END IF;
  END LOOP;
END
$$;

DROP FUNCTION IF EXISTS api.merge_crew_list(jsonb, jsonb, jsonb, boolean);
DROP FUNCTION IF EXISTS api.merge_crew_entry(jsonb, jsonb, jsonb, boolean);
DROP FUNCTION IF EXISTS api.crew_entry(jsonb, text);
DROP FUNCTION IF EXISTS api.crew_key(jsonb);
REVOKE ALL ON FUNCTION api.list_entry_key(text, jsonb), api.list_entry(text, jsonb, text),
  api.merge_list_entry(jsonb, jsonb, jsonb, boolean), api.merge_keyed_list(text, jsonb, jsonb, jsonb, boolean)
  FROM PUBLIC;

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
  crew_newer boolean;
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
  crew_newer := NOT 'members' = ANY (lost);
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
    SELECT * INTO merged FROM api.merge_keyed_list('crew', cur.members, bases -> 'members', coalesce(p_members, '[]'),
                                                   crew_newer);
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
