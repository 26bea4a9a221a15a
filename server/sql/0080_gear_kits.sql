-- Gear kits: a signed-in user's own saved equipment lists. Only the owner reads and writes them;
-- an id that belongs to another user is refused.

-- Items as the client reads them back: objects with a text name and category, a numeric quantity
-- and an optional text note. Anything else would make every later read of the list fail.
CREATE OR REPLACE FUNCTION api.valid_gear_kit_items(items jsonb) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT jsonb_typeof(items) = 'array'
     AND NOT EXISTS (
       SELECT 1 FROM jsonb_array_elements(items) AS e(item)
        WHERE jsonb_typeof(item) <> 'object'
           OR jsonb_typeof(item -> 'name') IS DISTINCT FROM 'string'
           OR jsonb_typeof(item -> 'category') IS DISTINCT FROM 'string'
           OR jsonb_typeof(item -> 'quantity') IS DISTINCT FROM 'number'
           OR (item ? 'note' AND jsonb_typeof(item -> 'note') NOT IN ('string', 'null')))
$$;

CREATE OR REPLACE FUNCTION public.my_gear_kits()
RETURNS TABLE (id uuid, name text, items jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  RETURN QUERY
    SELECT k.id, k.name, k.items FROM gear_kits k
     WHERE k.user_id = uid
     ORDER BY k.updated_at DESC, k.id;
END
$$;

CREATE OR REPLACE FUNCTION public.upsert_gear_kit(p_id uuid, p_name text, p_items jsonb)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  v_items jsonb := coalesce(p_items, '[]');
  v_owner uuid;
BEGIN
  IF p_id IS NULL OR p_name IS NULL OR btrim(p_name) = '' THEN
    RAISE EXCEPTION 'gear kit id and name required';
  END IF;
  IF char_length(p_name) > 200 OR NOT api.valid_gear_kit_items(v_items) OR jsonb_array_length(v_items) > 1000 THEN
    RAISE EXCEPTION 'invalid gear kit';
  END IF;
  SELECT user_id INTO v_owner FROM gear_kits WHERE id = p_id FOR UPDATE;
  IF FOUND AND v_owner <> uid THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  INSERT INTO gear_kits (id, user_id, name, items, created_at, updated_at)
  VALUES (p_id, uid, p_name, v_items, api.now_ms(), api.now_ms())
  ON CONFLICT (id) DO UPDATE SET name = excluded.name, items = excluded.items, updated_at = api.now_ms();
END
$$;

CREATE OR REPLACE FUNCTION public.delete_gear_kit(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  -- Another user's kit and an unknown id both leave everything as it is.
  DELETE FROM gear_kits WHERE id = p_id AND user_id = uid;
END
$$;

REVOKE ALL ON FUNCTION public.my_gear_kits(), public.upsert_gear_kit(uuid, text, jsonb),
  public.delete_gear_kit(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.my_gear_kits(), public.upsert_gear_kit(uuid, text, jsonb),
  public.delete_gear_kit(uuid) TO authenticated, service_role;
