-- Comments that mention the signed-in user, for the home page.

SET client_min_messages = warning;

-- Comments whose mentions hold the caller, written by someone else (authorless comments count),
-- on live shots of projects the caller can read, without authors the caller blocked; newest
-- first, at most p_limit (8 when absent, never more than 100).
DROP FUNCTION IF EXISTS public.mentions_for_me(integer);
CREATE OR REPLACE FUNCTION public.mentions_for_me(p_limit integer)
RETURNS TABLE (comment_id uuid, project_id uuid, project_name text, shot_id uuid, shot_number text,
               author_id uuid, body text, created_at text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.id, c.project_id, p.name, c.shot_id, s.shot_number, c.author_id, c.body, api.ts(c.created_at)
  FROM shot_comments c
  JOIN shots s ON s.id = c.shot_id AND s.deleted_at IS NULL
  JOIN projects p ON p.id = c.project_id
  WHERE auth.uid() IS NOT NULL
    AND auth.uid() = ANY (c.mentions)
    AND c.author_id IS DISTINCT FROM auth.uid()
    AND p.id = ANY (api.readable_projects(auth.uid()))
    AND NOT EXISTS (SELECT 1 FROM user_blocks b WHERE b.user_id = auth.uid() AND b.blocked_user_id = c.author_id)
  ORDER BY c.created_at DESC, c.id
  LIMIT greatest(0, least(coalesce(p_limit, 8), 100))
$$;

REVOKE ALL ON FUNCTION public.mentions_for_me(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.mentions_for_me(integer) TO authenticated, service_role;
