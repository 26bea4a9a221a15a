-- The shared scene order merged by move. A reorder may send, with the whole order, the order as
-- the writer last read it (p_base); the server then keeps what others changed meanwhile and applies
-- the writer's own changes to it: a scene the writer moved (one that left the longest run of scenes
-- still in their read order) or added goes after the scene that comes before it in the writer's
-- order and the scenes others added right behind that one (last when it is last there); a scene
-- the writer dropped loses its place. A scene both
-- moved, to different places, is a true conflict: the stored place stands and the answer says
-- "lost". An order sent without its base is written as sent. The answer is the order as stored
-- ("order", wire keys) and "lost". Re-runnable.

SET client_min_messages = warning;

-- The keys of `list` that kept their relative order from `base`: a longest run of them in the
-- order `base` gives (keys not in `base` are left out).
CREATE OR REPLACE FUNCTION api.order_kept(base text[], list text[]) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  places jsonb;
  pos int[] := '{}';
  keys text[] := '{}';
  tails int[] := '{}';
  prev int[] := '{}';
  kept text[] := '{}';
  i int;
  j int;
  lo int;
  hi int;
  mid int;
BEGIN
  SELECT coalesce(jsonb_object_agg(b.k, b.n), '{}') INTO places
  FROM (SELECT DISTINCT ON (u.k) u.k, u.n FROM unnest(coalesce(base, '{}')) WITH ORDINALITY AS u(k, n)
        ORDER BY u.k, u.n) AS b;
  FOR i IN 1 .. coalesce(cardinality(list), 0) LOOP
    IF places ? list[i] THEN
      pos := pos || (places ->> list[i])::int;
      keys := keys || list[i];
    END IF;
  END LOOP;
  -- Patience sorting: tails[l] ends the best run of length l found so far.
  FOR i IN 1 .. cardinality(pos) LOOP
    lo := 1;
    hi := cardinality(tails);
    WHILE lo <= hi LOOP
      mid := (lo + hi) / 2;
      IF pos[tails[mid]] < pos[i] THEN lo := mid + 1; ELSE hi := mid - 1; END IF;
    END LOOP;
    prev[i] := CASE WHEN lo > 1 THEN tails[lo - 1] ELSE 0 END;
    tails[lo] := i;
  END LOOP;
  j := tails[cardinality(tails)];
  WHILE j IS NOT NULL AND j > 0 LOOP
    kept := ARRAY[keys[j]] || kept;
    j := prev[j];
  END LOOP;
  RETURN kept;
END
$$;

-- The key before `k` in `list`, or NULL when it is first or missing.
CREATE OR REPLACE FUNCTION api.order_before(list text[], k text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(array_position(list, k), 1) > 1 THEN list[array_position(list, k) - 1] END
$$;

-- `stored` with the changes `sent` made to `base` applied (see above).
CREATE OR REPLACE FUNCTION api.merge_order(stored text[], base text[], sent text[], OUT keys text[], OUT lost boolean)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s text[] := coalesce(stored, '{}');
  b text[] := coalesce(base, '{}');
  w text[];
  kept_w text[];
  kept_s text[];
  k text;
  p text;
  i int;
  at int;
BEGIN
  lost := false;
  -- A key listed twice keeps its first place.
  SELECT coalesce(array_agg(d.k ORDER BY d.n), '{}') INTO w
  FROM (SELECT DISTINCT ON (u.k) u.k, u.n FROM unnest(coalesce(sent, '{}')) WITH ORDINALITY AS u(k, n)
        ORDER BY u.k, u.n) AS d;
  IF base IS NULL OR s = b THEN
    keys := w;
    RETURN;
  END IF;
  IF w = b THEN
    keys := s;
    RETURN;
  END IF;
  kept_w := api.order_kept(b, w);
  kept_s := api.order_kept(b, s);
  keys := ARRAY(SELECT x FROM unnest(s) AS x WHERE NOT (x = ANY (b) AND NOT x = ANY (w)));
  FOREACH k IN ARRAY w LOOP
    CONTINUE WHEN k = ANY (kept_w);
    IF k = ANY (keys) AND (NOT k = ANY (b) OR NOT k = ANY (kept_s)) THEN
      -- Moved (or added) by another member too: where both put it after one scene it is in place.
      IF api.order_before(w, k) IS DISTINCT FROM api.order_before(s, k) THEN lost := true; END IF;
      CONTINUE;
    END IF;
    keys := array_remove(keys, k);
    IF array_position(w, k) = cardinality(w) THEN
      keys := keys || k;
      CONTINUE;
    END IF;
    p := NULL;
    i := array_position(w, k) - 1;
    WHILE i >= 1 AND p IS NULL LOOP
      IF w[i] = ANY (keys) THEN p := w[i]; END IF;
      i := i - 1;
    END LOOP;
    IF p IS NULL THEN
      keys := ARRAY[k] || keys;
    ELSE
      -- After the scenes others added right behind that one, which the writer never saw.
      at := array_position(keys, p);
      WHILE at < cardinality(keys) AND NOT keys[at + 1] = ANY (w) AND NOT keys[at + 1] = ANY (b) LOOP
        at := at + 1;
      END LOOP;
      keys := keys[1:at] || k || keys[at + 1:];
    END IF;
  END LOOP;
END
$$;

REVOKE ALL ON FUNCTION api.order_kept(text[], text[]), api.order_before(text[], text),
  api.merge_order(text[], text[], text[]) FROM PUBLIC;

DROP FUNCTION IF EXISTS public.set_scene_order(uuid, text[]);

CREATE OR REPLACE FUNCTION public.set_scene_order(p_project_id uuid, p_keys text[], p_base text[] DEFAULT NULL)
RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_keys text[] := coalesce(p_keys, '{}');
  v_stored text[];
  merged record;
  k text;
BEGIN
  PERFORM api.require_user();
  PERFORM api.require_level(p_project_id, 'editor');
  IF cardinality(v_keys) > 5000 OR cardinality(p_base) > 5000 THEN
    RAISE EXCEPTION 'too many scenes';
  END IF;
  FOREACH k IN ARRAY v_keys LOOP
    PERFORM api.check_scene_key(k);
  END LOOP;
  -- One order write of a project at a time: the merge reads the order it changes.
  PERFORM 1 FROM projects WHERE id = p_project_id FOR UPDATE;
  SELECT coalesce(array_agg(s.scene_key ORDER BY s.sort_order, s.scene_key), '{}') INTO v_stored
  FROM project_scene_plans s WHERE s.project_id = p_project_id AND s.sort_order IS NOT NULL;
  SELECT * INTO merged FROM api.merge_order(v_stored, p_base, v_keys);
  v_keys := merged.keys;
  -- Rows no longer listed keep their minutes and lose their place.
  UPDATE project_scene_plans SET sort_order = NULL, updated_at = api.now_ms()
  WHERE project_id = p_project_id AND sort_order IS NOT NULL AND NOT (scene_key = ANY (v_keys));
  INSERT INTO project_scene_plans (project_id, scene_key, sort_order, updated_at)
  SELECT p_project_id, u.k, u.i::integer - 1, api.now_ms()
  FROM unnest(v_keys) WITH ORDINALITY AS u(k, i)
  ON CONFLICT (project_id, scene_key) DO UPDATE
    SET sort_order = excluded.sort_order, updated_at = excluded.updated_at;
  RETURN jsonb_build_object('order', to_jsonb(v_keys), 'lost', merged.lost);
END
$$;

REVOKE ALL ON FUNCTION public.set_scene_order(uuid, text[], text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.set_scene_order(uuid, text[], text[]) TO authenticated, service_role;
