-- Gear kit items merged by element. A save may send, with the items and the name, the kit as it
-- stood when the saver last read it (p_items_base, p_name_base); the server then takes out what the
-- saver removed since and adds what it added into the list it holds, and keeps a name given
-- meanwhile that the saver did not change, so a rename or an edit on one computer keeps what
-- another computer of the same user saved meanwhile. Items are known by category and name; the
-- later save decides a key both changed. A kit sent without a base is written as before. The
-- answer is the kit as stored. Re-runnable.

SET client_min_messages = warning;

DROP FUNCTION IF EXISTS public.upsert_gear_kit(uuid, text, jsonb);
DROP FUNCTION IF EXISTS public.upsert_gear_kit(uuid, text, jsonb, jsonb);

CREATE OR REPLACE FUNCTION public.upsert_gear_kit(p_id uuid, p_name text, p_items jsonb, p_items_base jsonb DEFAULT NULL,
                                                  p_name_base text DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  v_items jsonb := coalesce(p_items, '[]');
  v_owner uuid;
  v_stored jsonb;
  v_stored_name text;
  v_name text := p_name;
BEGIN
  IF p_id IS NULL OR p_name IS NULL OR btrim(p_name) = '' THEN
    RAISE EXCEPTION 'gear kit id and name required';
  END IF;
  IF char_length(p_name) > 200 OR NOT api.valid_gear_kit_items(v_items) OR jsonb_array_length(v_items) > 1000
     OR (p_items_base IS NOT NULL AND NOT api.valid_gear_kit_items(p_items_base)) THEN
    RAISE EXCEPTION 'invalid gear kit';
  END IF;
  SELECT user_id, items, name INTO v_owner, v_stored, v_stored_name FROM gear_kits WHERE id = p_id FOR UPDATE;
  IF FOUND AND v_owner <> uid THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  IF v_owner IS NOT NULL AND p_name_base IS NOT NULL AND p_name = p_name_base THEN
    v_name := v_stored_name;
  END IF;
  IF v_owner IS NOT NULL AND p_items_base IS NOT NULL THEN
    v_items := (api.merge_keyed_list('kit', v_stored, p_items_base, v_items, true)).list;
    IF jsonb_array_length(v_items) > 1000 THEN
      v_items := (SELECT jsonb_agg(a.x ORDER BY a.n) FROM jsonb_array_elements(v_items) WITH ORDINALITY AS a(x, n)
                  WHERE a.n <= 1000);
    END IF;
  END IF;
  INSERT INTO gear_kits (id, user_id, name, items, created_at, updated_at)
  VALUES (p_id, uid, v_name, v_items, api.now_ms(), api.now_ms())
  ON CONFLICT (id) DO UPDATE SET name = excluded.name, items = excluded.items, updated_at = api.now_ms();
  RETURN jsonb_build_object('id', p_id, 'name', v_name, 'items', v_items);
END
$$;

REVOKE ALL ON FUNCTION public.upsert_gear_kit(uuid, text, jsonb, jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.upsert_gear_kit(uuid, text, jsonb, jsonb, text) TO authenticated, service_role;
