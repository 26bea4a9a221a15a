-- A delete that takes a newer edit with it. "delete_shot" may say when the delete was made (a delete
-- made offline reaches the server later); each member whose edit of the shot is newer than that
-- is told ("edit_deleted": the shot, the fields, the deleter) and the feed's deletion entry names
-- them, so a restore from the feed brings the edit back. Texts sent for a shot already deleted
-- are kept on its deleted row only where they are newer than what it holds, as every field write,
-- and their sender is told the same way when they are newer than the delete. Re-runnable.

SET client_min_messages = warning;

ALTER TABLE public.notifications DROP CONSTRAINT IF EXISTS notifications_kind_check;
ALTER TABLE public.notifications ADD CONSTRAINT notifications_kind_check
  CHECK (kind IN ('invite', 'callsheet', 'comment', 'edit_deleted', 'edit_overwritten'));

-- The fields an edit of a shot can carry that a member is told about when they go with a delete.
CREATE OR REPLACE FUNCTION api.told_shot_fields() RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['size', 'movement', 'focal_length', 'shooting_time', 'shooting_scene', 'content', 'dialogue',
               'duration_sec', 'note', 'take_note', 'tags', 'ref_image_paths']
$$;

-- The members other than `deleter` whose edits of the shot are later than `since` (server time,
-- ms): [{user_id, fields}], each member once, fields in the order of api.told_shot_fields().
CREATE OR REPLACE FUNCTION api.newer_shot_edits(p_shot uuid, since bigint, deleter uuid) RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH edits AS (
    SELECT f.field, f.n,
           CASE WHEN f.field = 'ref_image_paths' THEN api.field_author(s.id, 'ref_images', to_jsonb(s.ref_image_paths))
                ELSE api.field_author(s.id, f.field, to_jsonb(s) -> f.field) END AS author
    FROM shots s, unnest(api.told_shot_fields()) WITH ORDINALITY AS f(field, n)
    WHERE s.id = p_shot AND jsonb_typeof(s.field_times -> f.field) = 'number'
      AND (s.field_times ->> f.field)::numeric > since)
  SELECT coalesce(jsonb_agg(jsonb_build_object('user_id', e.author, 'fields', e.fields) ORDER BY e.first), '[]')
  FROM (SELECT author, jsonb_agg(field ORDER BY n) AS fields, min(n) AS first
        FROM edits WHERE author IS NOT NULL AND author IS DISTINCT FROM deleter GROUP BY author) AS e
$$;

-- Tells each member of `edits` ([{user_id, fields}]) that the delete by `deleter` took their edit.
CREATE OR REPLACE FUNCTION api.tell_deleted_edits(p uuid, p_shot uuid, deleter uuid, edits jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  e jsonb;
BEGIN
  FOR e IN SELECT x FROM jsonb_array_elements(coalesce(edits, '[]')) AS x LOOP
    PERFORM api.notify_user((e ->> 'user_id')::uuid, 'edit_deleted', p, p_shot, deleter,
                            (SELECT string_agg(f, ',') FROM jsonb_array_elements_text(e -> 'fields') AS f), false);
  END LOOP;
END
$$;

DROP FUNCTION IF EXISTS public.delete_shot(uuid);
CREATE OR REPLACE FUNCTION public.delete_shot(p_id uuid, p_deleted_at bigint DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur shots%ROWTYPE;
  made bigint := CASE WHEN p_deleted_at IS NULL THEN api.edit_clock_ms()
                      ELSE greatest(least(p_deleted_at, api.edit_clock_ms()), 0) END;
  newer jsonb;
  meta jsonb;
BEGIN
  SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  IF NOT FOUND OR cur.deleted_at IS NOT NULL THEN
    RETURN;
  END IF;
  PERFORM api.require_level(cur.project_id, 'editor');
  newer := api.newer_shot_edits(p_id, made, uid);
  UPDATE shots SET deleted_at = api.now_ms(), deleted_by = uid, updated_at = api.now_ms(), updated_by = uid
  WHERE id = p_id;
  meta := jsonb_build_object('shot_number', cur.shot_number, 'deleted_edit_at', made);
  IF newer <> '[]'::jsonb THEN
    meta := meta || jsonb_build_object('newer_edits', newer);
  END IF;
  PERFORM api.log_activity(cur.project_id, uid, 'shot.deleted', 'shot', p_id, '删除了镜头', meta);
  PERFORM api.tell_deleted_edits(cur.project_id, p_id, uid, newer);
END
$$;

DROP FUNCTION IF EXISTS public.keep_deleted_shot_edits(uuid, jsonb);
CREATE OR REPLACE FUNCTION public.keep_deleted_shot_edits(p_id uuid, p_values jsonb, p_field_times jsonb DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  texts constant text[] := ARRAY['content', 'size', 'movement', 'focal_length', 'shooting_time', 'shooting_scene',
                                 'dialogue', 'note', 'take_note'];
  v jsonb := coalesce(p_values, '{}');
  times jsonb := coalesce(p_field_times, '{}');
  cur shots%ROWTYPE;
  ev activity_events%ROWTYPE;
  fields text[];
  written text[];
  lost text[];
  stored jsonb;
  made bigint;
  newer jsonb := '[]';
BEGIN
  IF jsonb_typeof(v) <> 'object' OR jsonb_typeof(times) <> 'object' THEN
    RAISE EXCEPTION 'invalid values: an object is expected';
  END IF;
  SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  IF NOT FOUND OR cur.deleted_at IS NULL THEN
    RETURN jsonb_build_object('kept', '[]'::jsonb, 'lost', '[]'::jsonb, 'newer', '[]'::jsonb);
  END IF;
  PERFORM api.require_level(cur.project_id, 'editor');
  fields := ARRAY(SELECT t FROM unnest(texts) AS t WHERE v ? t);
  SELECT w.written, w.lost, w.stored INTO written, lost, stored
    FROM api.split_field_writes(cur.field_times, fields, times) w;
  PERFORM set_config('qv.field_write', 'on', true);
  UPDATE shots SET
    content = CASE WHEN 'content' = ANY (written) THEN coalesce(v ->> 'content', '') ELSE content END,
    size = CASE WHEN 'size' = ANY (written) THEN coalesce(v ->> 'size', '') ELSE size END,
    movement = CASE WHEN 'movement' = ANY (written) THEN coalesce(v ->> 'movement', '') ELSE movement END,
    focal_length = CASE WHEN 'focal_length' = ANY (written) THEN v ->> 'focal_length' ELSE focal_length END,
    shooting_time = CASE WHEN 'shooting_time' = ANY (written) THEN nullif(btrim(v ->> 'shooting_time'), '') ELSE shooting_time END,
    shooting_scene = CASE WHEN 'shooting_scene' = ANY (written) THEN nullif(btrim(v ->> 'shooting_scene'), '') ELSE shooting_scene END,
    dialogue = CASE WHEN 'dialogue' = ANY (written) THEN v ->> 'dialogue' ELSE dialogue END,
    note = CASE WHEN 'note' = ANY (written) THEN v ->> 'note' ELSE note END,
    take_note = CASE WHEN 'take_note' = ANY (written) THEN v ->> 'take_note' ELSE take_note END,
    field_times = stored
  WHERE id = p_id;
  PERFORM set_config('qv.field_write', 'off', true);

  -- Kept edits made after the delete went with it: their sender is told, the deletion entry names them.
  SELECT * INTO ev FROM activity_events WHERE entity_id = p_id AND kind = 'shot.deleted' ORDER BY seq DESC LIMIT 1;
  made := CASE WHEN FOUND AND jsonb_typeof(ev.metadata -> 'deleted_edit_at') = 'number'
               THEN (ev.metadata ->> 'deleted_edit_at')::bigint ELSE api.epoch_ms(cur.deleted_at) END;
  newer := coalesce((SELECT jsonb_agg(f ORDER BY array_position(texts, f)) FROM unnest(written) AS f
                     WHERE (stored ->> f)::numeric > made), '[]');
  IF newer <> '[]'::jsonb AND ev.id IS NOT NULL AND ev.actor_id IS DISTINCT FROM uid THEN
    UPDATE activity_events
    SET metadata = coalesce(metadata, '{}') || jsonb_build_object('newer_edits',
          coalesce(metadata -> 'newer_edits', '[]') || jsonb_build_array(jsonb_build_object('user_id', uid, 'fields', newer)))
    WHERE id = ev.id;
    PERFORM api.tell_deleted_edits(cur.project_id, p_id, ev.actor_id,
                                   jsonb_build_array(jsonb_build_object('user_id', uid, 'fields', newer)));
  END IF;
  RETURN jsonb_build_object('kept', to_jsonb(written), 'lost', to_jsonb(lost), 'newer', newer);
END
$$;

REVOKE ALL ON FUNCTION api.told_shot_fields(), api.newer_shot_edits(uuid, bigint, uuid),
  api.tell_deleted_edits(uuid, uuid, uuid, jsonb) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.delete_shot(uuid, bigint), public.keep_deleted_shot_edits(uuid, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.delete_shot(uuid, bigint), public.keep_deleted_shot_edits(uuid, jsonb, jsonb)
  TO authenticated, service_role;
