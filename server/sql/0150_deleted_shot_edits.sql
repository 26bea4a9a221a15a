-- Edits sent for a shot that another member deleted meanwhile. The field-list write answers such a
-- shot as deleted and writes nothing; the sender then hands its typed texts here, and they are kept
-- on the deleted row, which stays deleted: restoring the shot from the activity feed brings them
-- back with it. Only the text fields are kept; a row that is not deleted is left alone.

SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION public.keep_deleted_shot_edits(p_id uuid, p_values jsonb)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v jsonb := coalesce(p_values, '{}');
  cur shots%ROWTYPE;
BEGIN
  PERFORM api.require_user();
  IF jsonb_typeof(v) <> 'object' THEN
    RAISE EXCEPTION 'invalid values: an object is expected';
  END IF;
  SELECT * INTO cur FROM shots WHERE id = p_id FOR UPDATE;
  IF NOT FOUND OR cur.deleted_at IS NULL THEN
    RETURN false;
  END IF;
  PERFORM api.require_level(cur.project_id, 'editor');
  UPDATE shots SET
    content = CASE WHEN v ? 'content' THEN coalesce(v ->> 'content', '') ELSE content END,
    size = CASE WHEN v ? 'size' THEN coalesce(v ->> 'size', '') ELSE size END,
    movement = CASE WHEN v ? 'movement' THEN coalesce(v ->> 'movement', '') ELSE movement END,
    focal_length = CASE WHEN v ? 'focal_length' THEN v ->> 'focal_length' ELSE focal_length END,
    shooting_time = CASE WHEN v ? 'shooting_time' THEN nullif(btrim(v ->> 'shooting_time'), '') ELSE shooting_time END,
    shooting_scene = CASE WHEN v ? 'shooting_scene' THEN nullif(btrim(v ->> 'shooting_scene'), '') ELSE shooting_scene END,
    dialogue = CASE WHEN v ? 'dialogue' THEN v ->> 'dialogue' ELSE dialogue END,
    note = CASE WHEN v ? 'note' THEN v ->> 'note' ELSE note END,
    take_note = CASE WHEN v ? 'take_note' THEN v ->> 'take_note' ELSE take_note END
  WHERE id = p_id;
  RETURN true;
END
$$;

REVOKE ALL ON FUNCTION public.keep_deleted_shot_edits(uuid, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.keep_deleted_shot_edits(uuid, jsonb) TO authenticated;
