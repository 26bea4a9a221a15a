-- Lists merged by element. A field-list write of "upsert_shot" may send, for its tags and its
-- reference images, the list as it stood before the writer's edits (p_list_bases); the server then
-- takes out what the writer removed since and adds what it added, into the list it holds, so two
-- members adding at once both keep theirs. When nobody changed the list meanwhile the writer's
-- list stands as sent (order included). What no longer fits the limits is the writer's loss and is
-- answered as lost. A list sent without its base is written as before. A shot number that lost to
-- a newer one (a renumbering made offline) leaves no feed entry under another member's name: each
-- renumbering is credited to whoever made it. A value written over another member's edit made
-- less than a second before is a conflict neither saw: its member is told ("edit_overwritten").
-- Re-runnable.

SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION api.json_texts(j jsonb) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(ARRAY(SELECT x FROM jsonb_array_elements_text(CASE WHEN jsonb_typeof(j) = 'array' THEN j ELSE '[]' END)
                                     AS e(x)), '{}')
$$;

-- `stored` with what `sent` removed from `base` taken out and what it added appended (in its
-- order); `sent` itself when the list still is `base`.
CREATE OR REPLACE FUNCTION api.merge_list(stored text[], base text[], sent text[]) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(stored, '{}') = coalesce(base, '{}') THEN coalesce(sent, '{}')
    ELSE ARRAY(SELECT m.x FROM (
           SELECT s.x, 0 AS part, s.n FROM unnest(coalesce(stored, '{}')) WITH ORDINALITY AS s(x, n)
           WHERE NOT (s.x = ANY (coalesce(base, '{}')) AND NOT s.x = ANY (coalesce(sent, '{}')))
           UNION ALL
           SELECT a.x, 1, a.n FROM unnest(coalesce(sent, '{}')) WITH ORDINALITY AS a(x, n)
           WHERE NOT a.x = ANY (coalesce(base, '{}')) AND NOT a.x = ANY (coalesce(stored, '{}'))) AS m
         ORDER BY m.part, m.n) END
$$;

REVOKE ALL ON FUNCTION api.json_texts(jsonb), api.merge_list(text[], text[], text[]) FROM PUBLIC;

DROP FUNCTION IF EXISTS public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text,
                                           double precision, text, text, text, text[], text, text[], text[], jsonb,
                                           jsonb);

CREATE OR REPLACE FUNCTION public.upsert_shot(
  p_id uuid, p_project_id uuid, p_order integer, p_shot_number text, p_size text, p_movement text,
  p_focal_length text, p_shooting_time text, p_shooting_scene text, p_content text, p_dialogue text,
  p_duration_sec double precision, p_note text, p_take_note text, p_ref_image_path text,
  p_ref_image_paths text[], p_status text, p_tags text[], p_fields text[], p_custom_fields jsonb DEFAULT NULL,
  p_field_times jsonb DEFAULT NULL, p_list_bases jsonb DEFAULT NULL)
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
  bases jsonb := coalesce(p_list_bases, '{}');
  who record;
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
  -- A list sent with the value its edits were made to merges what they added and removed, whatever
  -- the edit times: a newer edit of another member keeps its own additions and removals.
  FOREACH f IN ARRAY ARRAY['tags', 'ref_image_paths'] LOOP
    IF f = ANY (lost) AND jsonb_typeof(bases -> f) = 'array' THEN
      lost := array_remove(lost, f);
      written := written || f;
    END IF;
  END LOOP;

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
    IF jsonb_typeof(bases -> 'tags') = 'array' THEN
      nxt.tags := api.merge_list(cur.tags, api.json_texts(bases -> 'tags'), p_tags);
      IF cardinality(nxt.tags) > 10 THEN  -- what does not fit is this writer's loss
        nxt.tags := nxt.tags[1:10];
        lost := lost || 'tags'::text;
      END IF;
    END IF;
    IF cardinality(nxt.tags) > 10 OR array_position(nxt.tags, NULL) IS NOT NULL THEN
      RAISE EXCEPTION 'invalid tags: at most 10 texts';
    END IF;
  END IF;
  IF 'ref_image_paths' = ANY (written) THEN
    nxt.ref_image_paths := coalesce(p_ref_image_paths, '{}');
    nxt.ref_image_path := p_ref_image_path;
    IF jsonb_typeof(bases -> 'ref_image_paths') = 'array' THEN
      nxt.ref_image_paths := api.merge_list(cur.ref_image_paths, api.json_texts(bases -> 'ref_image_paths'),
                                            p_ref_image_paths);
      IF cardinality(nxt.ref_image_paths) > 9 THEN
        nxt.ref_image_paths := nxt.ref_image_paths[1:9];
        lost := lost || 'ref_image_paths'::text;
      END IF;
      nxt.ref_image_path := nxt.ref_image_paths[1];
    END IF;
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

  -- A value this write replaces that another member wrote less than a second before this edit
  -- was made: neither could have seen the other's, and the overwritten member is told.
  FOR who IN
    SELECT o.author, string_agg(o.field, ',' ORDER BY o.n) AS fields
    FROM (SELECT f.field, f.n,
                 CASE WHEN f.field = 'ref_image_paths'
                      THEN api.field_author(p_id, 'ref_images', to_jsonb(cur.ref_image_paths))
                      ELSE api.field_author(p_id, f.field, to_jsonb(cur) -> f.field) END AS author
          FROM unnest(api.told_shot_fields()) WITH ORDINALITY AS f(field, n)
          WHERE f.field = ANY (written) AND jsonb_typeof(bases -> f.field) IS DISTINCT FROM 'array'
            AND to_jsonb(cur) -> f.field IS DISTINCT FROM to_jsonb(nxt) -> f.field
            AND jsonb_typeof(cur.field_times -> f.field) = 'number'
            AND (stored ->> f.field)::numeric - (cur.field_times ->> f.field)::numeric BETWEEN 0 AND 999) AS o
    WHERE o.author IS NOT NULL AND o.author <> uid
    GROUP BY o.author
  LOOP
    PERFORM api.notify_user(who.author, 'edit_overwritten', p_project_id, p_id, uid, who.fields, false);
  END LOOP;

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
  -- A renumbering that lost is no edit of the number's author: it is not logged under their name.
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
    -- The values that stood are their authors' changes; the caller's event keeps what it wrote.
    meta := api.log_superseded_edits(p_project_id, p_id, meta);
    IF meta -> 'changes' = '[]'::jsonb AND NOT meta ? 'ref_images' THEN
      RETURN api.shot_answer(p_id, lost);
    END IF;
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

REVOKE ALL ON FUNCTION
  public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, double precision, text,
                     text, text, text[], text, text[], text[], jsonb, jsonb, jsonb)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
  public.upsert_shot(uuid, uuid, integer, text, text, text, text, text, text, text, text, double precision, text,
                     text, text, text[], text, text[], text[], jsonb, jsonb, jsonb)
  TO authenticated, service_role;
