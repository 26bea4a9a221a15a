-- The signed-in user's tag library: suggestions for a project and a typed query, recorded use of
-- tags, and suggestions the user asked never to see again. Hiding never touches a shot's tags.

SET client_min_messages = warning;

-- The normal form of a tag: runs of white space (ideographic and no-break spaces included) made
-- one space, trimmed, at most 24 characters.
CREATE OR REPLACE FUNCTION api.tag_normal(t text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT left(btrim(regexp_replace(coalesce(t, ''), '[\s\u00a0\u3000\u2000-\u200a\u2028\u2029\u202f\u205f\u0085]+', ' ', 'g')), 24)
$$;

-- Two tags are the same when their lower-cased normal forms are equal.
CREATE OR REPLACE FUNCTION api.tag_key(t text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(api.tag_normal(t))
$$;

-- With a project: its tags in use on live shots, most used first; once something is typed also the
-- caller's matching tags of other projects (most used, then most recent). Without a project: the
-- caller's own tags. Filtered by the query as a substring of the key, without the caller's hidden
-- tags, at most 30.
DROP FUNCTION IF EXISTS public.get_shot_tag_suggestions(uuid, text);
CREATE OR REPLACE FUNCTION public.get_shot_tag_suggestions(p_project uuid DEFAULT NULL, p_query text DEFAULT '')
RETURNS TABLE (tag text, uses integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
DECLARE
  uid uuid := api.require_user();
  q text := api.tag_key(p_query);
BEGIN
  IF p_project IS NOT NULL THEN
    PERFORM api.require_level(p_project, 'viewer');
  END IF;
  RETURN QUERY
  WITH in_project AS (
    SELECT api.tag_key(t) AS key, (array_agg(t ORDER BY s."order", s.id))[1] AS tag, count(*)::integer AS uses
    FROM shots s, unnest(s.tags) AS t
    WHERE p_project IS NOT NULL AND s.project_id = p_project AND s.deleted_at IS NULL
    GROUP BY api.tag_key(t)
  ), mine AS (
    SELECT u.tag_key AS key, u.tag, u.uses, u.last_used_at
    FROM shot_tag_usage u
    WHERE u.user_id = uid AND (p_project IS NULL OR q <> '')
  ), candidates AS (
    SELECT key, tag, uses, 0 AS rank, NULL::timestamptz AS last_used_at FROM in_project
    UNION ALL
    SELECT key, tag, uses, 1, last_used_at FROM mine WHERE key NOT IN (SELECT key FROM in_project)
  )
  SELECT c.tag, c.uses
  FROM candidates c
  WHERE c.key <> ''
    AND (q = '' OR strpos(c.key, q) > 0)
    AND NOT EXISTS (SELECT 1 FROM hidden_shot_tags h WHERE h.user_id = uid AND h.tag_key = c.key)
  ORDER BY c.rank, c.uses DESC, c.last_used_at DESC NULLS LAST, c.key
  LIMIT 30;
END
$$;

-- One more use of each tag for the caller (1 to 10 tags); the last spelling is kept. A hide stays.
DROP FUNCTION IF EXISTS public.record_shot_tags(text[]);
CREATE OR REPLACE FUNCTION public.record_shot_tags(p_tags text[])
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  t text;
BEGIN
  IF p_tags IS NULL OR cardinality(p_tags) < 1 OR cardinality(p_tags) > 10
     OR array_position(p_tags, NULL) IS NOT NULL THEN
    RAISE EXCEPTION 'invalid tags: 1 to 10 texts';
  END IF;
  FOREACH t IN ARRAY p_tags LOOP
    IF api.tag_key(t) <> '' THEN
      INSERT INTO shot_tag_usage (user_id, tag_key, tag, uses, last_used_at)
      VALUES (uid, api.tag_key(t), api.tag_normal(t), 1, api.now_ms())
      ON CONFLICT (user_id, tag_key) DO UPDATE
        SET uses = shot_tag_usage.uses + 1, tag = excluded.tag, last_used_at = excluded.last_used_at;
    END IF;
  END LOOP;
END
$$;

DROP FUNCTION IF EXISTS public.hide_shot_tag(text);
CREATE OR REPLACE FUNCTION public.hide_shot_tag(p_tag text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  IF api.tag_key(p_tag) = '' OR length(p_tag) > 200 THEN
    RAISE EXCEPTION 'invalid tag';
  END IF;
  INSERT INTO hidden_shot_tags (user_id, tag_key, tag, hidden_at)
  VALUES (uid, api.tag_key(p_tag), p_tag, api.now_ms())
  ON CONFLICT (user_id, tag_key) DO UPDATE SET tag = excluded.tag, hidden_at = excluded.hidden_at;
END
$$;

DROP FUNCTION IF EXISTS public.unhide_shot_tag(text);
CREATE OR REPLACE FUNCTION public.unhide_shot_tag(p_tag text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  DELETE FROM hidden_shot_tags WHERE user_id = uid AND tag_key = api.tag_key(p_tag);
END
$$;

-- The caller's hidden tags, newest first.
DROP FUNCTION IF EXISTS public.get_hidden_shot_tags();
CREATE OR REPLACE FUNCTION public.get_hidden_shot_tags()
RETURNS TABLE (tag text, hidden_at text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT h.tag, api.ts(h.hidden_at)
  FROM hidden_shot_tags h
  WHERE h.user_id = auth.uid()
  ORDER BY h.hidden_at DESC, h.tag_key
$$;

REVOKE ALL ON FUNCTION api.tag_normal(text), api.tag_key(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.tag_normal(text), api.tag_key(text) TO authenticated, service_role;
REVOKE ALL ON FUNCTION public.get_shot_tag_suggestions(uuid, text), public.record_shot_tags(text[]),
  public.hide_shot_tag(text), public.unhide_shot_tag(text), public.get_hidden_shot_tags() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.get_shot_tag_suggestions(uuid, text), public.record_shot_tags(text[]),
  public.hide_shot_tag(text), public.unhide_shot_tag(text), public.get_hidden_shot_tags()
  TO authenticated, service_role;
