-- An edit that lost to a newer one changed nothing: the feed entry that keeps the lost value (a
-- revert there brings it back) names the member whose value stands as its author, not the sender
-- whose edit lost. The sender's own entry holds only the fields it wrote. Re-runnable.

SET client_min_messages = warning;

-- Who gave the shot's `p_field` its current `p_value`: the latest feed entry that changed it to that
-- value, else whoever created or restored the shot, else its last writer. The field "ref_images"
-- stands for the image list.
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

-- Logs the changes of a shot.updated `meta` whose fields it lists as "superseded" (the values a
-- newer edit kept), one entry for each author of those values, and answers the rest of `meta`.
CREATE OR REPLACE FUNCTION api.log_superseded_edits(p uuid, p_shot uuid, meta jsonb) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  lost jsonb := coalesce(meta -> 'superseded', '[]');
  images boolean := lost ? 'ref_image_paths' AND meta ? 'ref_images';
  who record;
  part jsonb;
BEGIN
  FOR who IN
    SELECT DISTINCT a.author
    FROM (SELECT api.field_author(p_shot, c ->> 'field', c -> 'to') AS author
          FROM jsonb_array_elements(meta -> 'changes') AS x(c) WHERE lost ? (c ->> 'field')
          UNION ALL
          SELECT api.field_author(p_shot, 'ref_images', meta -> 'ref_images' -> 'to') WHERE images) AS a
  LOOP
    part := jsonb_build_object(
      'shot_number', meta -> 'shot_number',
      'changes', coalesce((SELECT jsonb_agg(c ORDER BY n) FROM jsonb_array_elements(meta -> 'changes') WITH ORDINALITY AS x(c, n)
                           WHERE lost ? (c ->> 'field')
                             AND api.field_author(p_shot, c ->> 'field', c -> 'to') IS NOT DISTINCT FROM who.author),
                          '[]'));
    IF images AND api.field_author(p_shot, 'ref_images', meta -> 'ref_images' -> 'to') IS NOT DISTINCT FROM who.author THEN
      part := part || jsonb_build_object('ref_images', meta -> 'ref_images');
    END IF;
    part := part || jsonb_build_object('superseded',
      coalesce((SELECT jsonb_agg(c ->> 'field') FROM jsonb_array_elements(part -> 'changes') AS x(c)), '[]')
      || CASE WHEN part ? 'ref_images' THEN '["ref_image_paths"]'::jsonb ELSE '[]' END);
    PERFORM api.log_activity(p, who.author, 'shot.updated', 'shot', p_shot, '修改了镜头', part);
  END LOOP;
  RETURN jsonb_build_object(
    'shot_number', meta -> 'shot_number',
    'changes', coalesce((SELECT jsonb_agg(c ORDER BY n) FROM jsonb_array_elements(meta -> 'changes') WITH ORDINALITY AS x(c, n)
                         WHERE NOT lost ? (c ->> 'field')), '[]'))
    || CASE WHEN meta ? 'ref_images' AND NOT images THEN jsonb_build_object('ref_images', meta -> 'ref_images')
            ELSE '{}' END;
END
$$;

REVOKE ALL ON FUNCTION api.field_author(uuid, text, jsonb), api.log_superseded_edits(uuid, uuid, jsonb) FROM PUBLIC;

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

