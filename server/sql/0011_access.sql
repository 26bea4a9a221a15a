-- Access model: effective project level, team roles, the member-management rule, and the
-- row-level policies of the tables the client reads or writes directly.
SET client_min_messages = warning;

-- Rank of a level: viewer 1 < status 2 < editor 3 < admin 4 < owner 5; no access 0.
CREATE OR REPLACE FUNCTION api.level_rank(level text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE level
    WHEN 'viewer' THEN 1 WHEN 'status' THEN 2 WHEN 'editor' THEN 3
    WHEN 'admin' THEN 4 WHEN 'owner' THEN 5 ELSE 0 END
$$;

-- Effective level of user u on project p: owner, else membership, else the team default for a
-- team-visible project of one of u's teams, else null.
CREATE OR REPLACE FUNCTION api.project_level(p uuid, u uuid) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (
    SELECT CASE
      WHEN u IS NULL OR pr.id IS NULL THEN NULL
      WHEN pr.owner_id = u THEN 'owner'
      ELSE coalesce(
        (SELECT m.permission FROM memberships m WHERE m.project_id = pr.id AND m.user_id = u),
        (SELECT t.default_permission FROM teams t JOIN team_members tm ON tm.team_id = t.id
          WHERE t.id = pr.team_id AND pr.visibility = 'team' AND tm.user_id = u))
    END
    FROM (SELECT NULL) AS dummy LEFT JOIN projects pr ON pr.id = p);
END $$;

-- Every project u can read (the projects where project_level is not null), from index lookups.
-- Policies compare against it once per query instead of evaluating a level for every row.
CREATE OR REPLACE FUNCTION api.readable_projects(u uuid) RETURNS uuid[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN ARRAY(
    SELECT id FROM projects WHERE owner_id = u
    UNION
    SELECT project_id FROM memberships WHERE user_id = u
    UNION
    SELECT p.id FROM team_members tm JOIN projects p ON p.team_id = tm.team_id
    WHERE tm.user_id = u AND p.visibility = 'team');
END $$;

CREATE OR REPLACE FUNCTION api.team_role(t uuid, u uuid) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT team_role FROM team_members WHERE team_id = t AND user_id = u
$$;

-- The caller's level on p, at least min_level; otherwise "project not found" for an unknown
-- project and "permission denied" for too little access. The project is looked up once on the way
-- that succeeds (by project_level); whether it exists is asked only when no level was found.
CREATE OR REPLACE FUNCTION api.require_level(p uuid, min_level text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u uuid := auth.uid();
  lvl text;
BEGIN
  IF u IS NULL THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  lvl := api.project_level(p, u);
  IF lvl IS NULL AND NOT EXISTS (SELECT 1 FROM projects WHERE id = p) THEN
    RAISE EXCEPTION 'project not found';
  END IF;
  IF api.level_rank(lvl) < api.level_rank(min_level) THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  RETURN lvl;
END
$$;

CREATE OR REPLACE FUNCTION api.require_user() RETURNS uuid
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  RETURN auth.uid();
END
$$;

-- Whether caller may write the membership of target on p: owner or project admin only; nobody
-- touches the creator's row or their own; an admin leaves other admins alone and never grants
-- admin. cur_perm is the row's present permission (null for a new row), new_perm the one asked.
CREATE OR REPLACE FUNCTION api.may_manage_member(p uuid, caller uuid, target uuid,
                                                 cur_perm text, new_perm text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  lvl text := api.project_level(p, caller);
BEGIN
  IF lvl IS NULL OR lvl NOT IN ('owner', 'admin') OR target IS NULL THEN
    RETURN false;
  END IF;
  IF target = caller OR target = (SELECT owner_id FROM projects WHERE id = p) THEN
    RETURN false;
  END IF;
  IF lvl = 'admin' AND (cur_perm = 'admin' OR new_perm = 'admin') THEN
    RETURN false;
  END IF;
  RETURN true;
END
$$;

CREATE OR REPLACE FUNCTION api.valid_permission(v text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(v IN ('viewer', 'status', 'editor', 'admin'), false)
$$;

-- A bearer token: 24 base62 characters from a CSPRNG (bytes >= 248 are skipped to avoid bias).
CREATE OR REPLACE FUNCTION api.new_token(len integer DEFAULT 24) RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  alphabet constant text := '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
  result text := '';
  bytes bytea;
  b integer;
BEGIN
  WHILE length(result) < len LOOP
    bytes := gen_random_bytes(32);
    FOR i IN 0 .. 31 LOOP
      b := get_byte(bytes, i);
      IF b < 248 AND length(result) < len THEN
        result := result || substr(alphabet, (b % 62) + 1, 1);
      END IF;
    END LOOP;
  END LOOP;
  RETURN result;
END
$$;

-- Whether two users share a project or a team.
CREATE OR REPLACE FUNCTION api.shares_with(a uuid, b uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a = b
      OR EXISTS (SELECT 1 FROM memberships x JOIN memberships y ON y.project_id = x.project_id
                 WHERE x.user_id = a AND y.user_id = b)
      OR EXISTS (SELECT 1 FROM projects pr WHERE
                   (pr.owner_id = a AND EXISTS (SELECT 1 FROM memberships m WHERE m.project_id = pr.id AND m.user_id = b))
                OR (pr.owner_id = b AND EXISTS (SELECT 1 FROM memberships m WHERE m.project_id = pr.id AND m.user_id = a)))
      OR EXISTS (SELECT 1 FROM team_members x JOIN team_members y ON y.team_id = x.team_id
                 WHERE x.user_id = a AND y.user_id = b)
$$;

REVOKE ALL ON FUNCTION api.level_rank(text), api.project_level(uuid, uuid), api.team_role(uuid, uuid),
  api.readable_projects(uuid),
  api.require_level(uuid, text), api.require_user(), api.may_manage_member(uuid, uuid, uuid, text, text),
  api.valid_permission(text), api.new_token(integer), api.shares_with(uuid, uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.level_rank(text), api.project_level(uuid, uuid), api.team_role(uuid, uuid),
  api.readable_projects(uuid),
  api.may_manage_member(uuid, uuid, uuid, text, text)
  TO anon, authenticated, service_role;

-- Row-level security. Table owners (the database superuser, the procedures) are not subject to it.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['profiles', 'teams', 'team_members', 'projects', 'deleted_projects', 'shots',
    'project_scripts', 'project_scene_plans', 'memberships', 'shot_comments', 'activity_events',
    'shoot_days', 'project_invites', 'team_invites', 'project_shares', 'shot_table_layouts', 'gear_kits',
    'shot_tag_usage', 'hidden_shot_tags', 'user_blocks', 'comment_reports', 'notifications',
    'project_reviews', 'review_shots', 'review_feedback', 'user_feedback', 'api_tokens', 'oauth_grants',
    'product_events']
  LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('REVOKE ALL ON public.%I FROM PUBLIC, anon, authenticated', t);
    EXECUTE format('GRANT ALL ON public.%I TO service_role', t);
  END LOOP;
  GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO service_role;
END
$$;

-- The caller and everyone who shares a project or a team with them (as api.shares_with).
CREATE OR REPLACE FUNCTION api.profile_peers() RETURNS uuid[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH mine AS (SELECT id FROM projects WHERE owner_id = auth.uid()
                UNION SELECT project_id FROM memberships WHERE user_id = auth.uid())
  SELECT ARRAY(
    SELECT auth.uid()
    UNION SELECT p.owner_id FROM projects p JOIN mine ON mine.id = p.id
    UNION SELECT m.user_id FROM memberships m JOIN mine ON mine.id = m.project_id
    UNION SELECT y.user_id FROM team_members x JOIN team_members y ON y.team_id = x.team_id
          WHERE x.user_id = auth.uid())
$$;

-- Whether the running read asks for this profile by an exact key. The gateway puts a read's exact
-- filters in request.query: {"exact": {"<column>": ["<value>", ...]}, "limit": n}. Ids may be
-- listed (eq or in); an address or a nickname counts only as the single value of a read of at
-- most two rows (the member lookup, which the gateway also rate-limits).
CREATE OR REPLACE FUNCTION api.profile_requested(pid uuid, pemail text, pname text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  WITH q AS (SELECT coalesce(nullif(current_setting('request.query', true), ''), '{}')::jsonb AS j)
  SELECT coalesce(
    EXISTS (SELECT 1 FROM q, jsonb_array_elements_text(coalesce(q.j -> 'exact' -> 'id', '[]')) AS v
            WHERE lower(btrim(v)) = pid::text)
    OR (SELECT (j ->> 'limit')::bigint BETWEEN 0 AND 2
               AND (j -> 'exact' -> 'email' = jsonb_build_array(pemail)
                    OR j -> 'exact' -> 'display_name' = jsonb_build_array(pname))
        FROM q), false)
$$;
REVOKE ALL ON FUNCTION api.profile_peers(), api.profile_requested(uuid, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.profile_peers(), api.profile_requested(uuid, text, text) TO authenticated;

-- profiles: the caller's own row, those of people they share a project or team with, and others
-- only when asked for by an exact key; each writes only their own row.
-- The e-mail column is set by a trigger from the account, whatever the client sends.
GRANT SELECT ON public.profiles TO authenticated;
GRANT INSERT (id, email, display_name, avatar_path, updated_at),
      UPDATE (id, email, display_name, avatar_path, updated_at) ON public.profiles TO authenticated;
DROP POLICY IF EXISTS profiles_select ON public.profiles;
CREATE POLICY profiles_select ON public.profiles FOR SELECT TO authenticated
  USING (id = ANY ((SELECT api.profile_peers())::uuid[]) OR api.profile_requested(id, email, display_name));
DROP POLICY IF EXISTS profiles_insert ON public.profiles;
CREATE POLICY profiles_insert ON public.profiles FOR INSERT TO authenticated
  WITH CHECK (id = auth.uid());
DROP POLICY IF EXISTS profiles_update ON public.profiles;
CREATE POLICY profiles_update ON public.profiles FOR UPDATE TO authenticated
  USING (id = auth.uid()) WITH CHECK (id = auth.uid());

-- projects: readers of the project.
GRANT SELECT ON public.projects TO authenticated;
DROP POLICY IF EXISTS projects_select ON public.projects;
CREATE POLICY projects_select ON public.projects FOR SELECT TO authenticated
  USING (id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[]));

-- teams: members of the team.
GRANT SELECT ON public.teams TO authenticated;
DROP POLICY IF EXISTS teams_select ON public.teams;
CREATE POLICY teams_select ON public.teams FOR SELECT TO authenticated
  USING (api.team_role(id, auth.uid()) IS NOT NULL);

-- shots: live shots of readable projects.
GRANT SELECT ON public.shots TO authenticated;
DROP POLICY IF EXISTS shots_select ON public.shots;
CREATE POLICY shots_select ON public.shots FOR SELECT TO authenticated
  USING (deleted_at IS NULL AND project_id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[]));

GRANT SELECT ON public.project_scripts TO authenticated;
DROP POLICY IF EXISTS project_scripts_select ON public.project_scripts;
CREATE POLICY project_scripts_select ON public.project_scripts FOR SELECT TO authenticated
  USING (project_id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[]));

GRANT SELECT ON public.activity_events TO authenticated;
DROP POLICY IF EXISTS activity_events_select ON public.activity_events;
CREATE POLICY activity_events_select ON public.activity_events FOR SELECT TO authenticated
  USING (project_id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[]));

GRANT SELECT ON public.shot_comments TO authenticated;
DROP POLICY IF EXISTS shot_comments_select ON public.shot_comments;
CREATE POLICY shot_comments_select ON public.shot_comments FOR SELECT TO authenticated
  USING (project_id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[])
         AND EXISTS (SELECT 1 FROM public.shots s WHERE s.id = shot_id AND s.deleted_at IS NULL));

-- memberships: readers see the project's members; direct writes (the client's fallback) only
-- where the member-management rule allows them.
GRANT SELECT, DELETE ON public.memberships TO authenticated;
GRANT INSERT (project_id, user_id, display_name, role_label, permission),
      UPDATE (project_id, user_id, display_name, role_label, permission) ON public.memberships TO authenticated;
DROP POLICY IF EXISTS memberships_select ON public.memberships;
CREATE POLICY memberships_select ON public.memberships FOR SELECT TO authenticated
  USING (project_id = ANY ((SELECT api.readable_projects(auth.uid()))::uuid[]));
DROP POLICY IF EXISTS memberships_insert ON public.memberships;
CREATE POLICY memberships_insert ON public.memberships FOR INSERT TO authenticated
  WITH CHECK (api.may_manage_member(project_id, auth.uid(), user_id, NULL, permission));
DROP POLICY IF EXISTS memberships_update ON public.memberships;
CREATE POLICY memberships_update ON public.memberships FOR UPDATE TO authenticated
  USING (api.may_manage_member(project_id, auth.uid(), user_id, permission, NULL))
  WITH CHECK (api.may_manage_member(project_id, auth.uid(), user_id, NULL, permission));
DROP POLICY IF EXISTS memberships_delete ON public.memberships;
CREATE POLICY memberships_delete ON public.memberships FOR DELETE TO authenticated
  USING (api.may_manage_member(project_id, auth.uid(), user_id, permission, NULL));

-- Extension functions installed in "public" are not procedures of the service.
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p
           JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'
           WHERE p.pronamespace = 'public'::regnamespace
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, anon, authenticated', f);
  END LOOP;
END
$$;
