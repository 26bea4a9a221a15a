-- The signed-in user's notifications: invitations, call-sheet assignments, comments and mentions.

SET client_min_messages = warning;

-- Newest first, at most p_limit (40 when absent, never more than 200), only for projects the
-- caller can still read; the project's current name, the shot's number and the actor's nickname.
-- There is no read marking on the server: the device keeps its own last-seen time.
DROP FUNCTION IF EXISTS public.my_notifications_v2(integer);
CREATE OR REPLACE FUNCTION public.my_notifications_v2(p_limit integer)
RETURNS TABLE (id uuid, kind text, project_id uuid, project_name text, shot_id uuid, shot_number text,
               actor_id uuid, actor_name text, body text, is_mention boolean, read_at text, created_at text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT n.id, n.kind, n.project_id, p.name, n.shot_id, s.shot_number, n.actor_id,
         nullif(btrim(pr.display_name), ''), n.body, n.is_mention, api.ts(n.read_at), api.ts(n.created_at)
  FROM notifications n
  JOIN projects p ON p.id = n.project_id
  LEFT JOIN shots s ON s.id = n.shot_id
  LEFT JOIN profiles pr ON pr.id = n.actor_id
  WHERE auth.uid() IS NOT NULL
    AND n.user_id = auth.uid()
    AND p.id = ANY (api.readable_projects(auth.uid()))
  ORDER BY n.created_at DESC, n.id
  LIMIT greatest(0, least(coalesce(p_limit, 40), 200))
$$;

-- The older name of the same list (clients fall back to it).
DROP FUNCTION IF EXISTS public.my_notifications(integer);
CREATE OR REPLACE FUNCTION public.my_notifications(p_limit integer)
RETURNS TABLE (id uuid, kind text, project_id uuid, project_name text, shot_id uuid, shot_number text,
               actor_id uuid, actor_name text, body text, is_mention boolean, read_at text, created_at text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM public.my_notifications_v2(p_limit)
$$;

REVOKE ALL ON FUNCTION public.my_notifications_v2(integer), public.my_notifications(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.my_notifications_v2(integer), public.my_notifications(integer)
  TO authenticated, service_role;
