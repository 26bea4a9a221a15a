-- What a catch-up from a write mark needs besides the rows written since: per project asked that
-- the caller may read, the shots deleted by a transaction at or after the mark, and the count and
-- digest of the live ids (md5 of their texts in id order joined by ","; uuid order is byte order,
-- the order of the lowercase texts), so the client checks its store against the backend without
-- listing every id. `p_except` (shots the client holds work on that the backend has not taken
-- yet) are left out of the count and digest. Projects the caller may not read are left out, known
-- or not. Re-runnable.

SET client_min_messages = warning;

DROP FUNCTION IF EXISTS public.shot_catch_up_state(uuid[], xid8, uuid[]);
CREATE FUNCTION public.shot_catch_up_state(p_projects uuid[], p_from xid8, p_except uuid[] DEFAULT '{}')
RETURNS TABLE (project_id uuid, live_count bigint, live_digest text, removed uuid[])
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT asked.id, live.n, live.digest, coalesce(gone.ids, '{}')
  FROM (SELECT DISTINCT unnest(p_projects) AS id) AS asked
  CROSS JOIN LATERAL (
    SELECT count(*) AS n, md5(coalesce(string_agg(s.id::text, ',' ORDER BY s.id), '')) AS digest
    FROM shots s
    WHERE s.project_id = asked.id AND s.deleted_at IS NULL
      AND NOT EXISTS (SELECT 1 FROM unnest(p_except) AS e(id) WHERE e.id = s.id)) AS live
  CROSS JOIN LATERAL (
    SELECT array_agg(s.id ORDER BY s.id) AS ids
    FROM shots s
    WHERE s.project_id = asked.id AND s.write_xid >= p_from AND s.deleted_at IS NOT NULL) AS gone
  WHERE asked.id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[])
$$;

REVOKE ALL ON FUNCTION public.shot_catch_up_state(uuid[], xid8, uuid[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.shot_catch_up_state(uuid[], xid8, uuid[]) TO authenticated, service_role;
