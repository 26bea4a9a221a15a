-- Projects, members, invite links and the public share link.
SET client_min_messages = warning;

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.my_projects();
CREATE OR REPLACE FUNCTION public.my_projects()
RETURNS TABLE (id uuid, owner_id uuid, name text, type text, orientation text, client text,
               shooting_date text, updated_at text, team_id uuid, visibility text,
               script_content text, script_updated_at text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.id, p.owner_id, p.name, p.type, p.orientation, p.client, api.ts(p.shooting_date),
         api.ts(p.updated_at), p.team_id, p.visibility, p.script_content, api.ts(p.script_updated_at)
  FROM projects p
  WHERE auth.uid() IS NOT NULL
    AND (p.owner_id = auth.uid()
         OR EXISTS (SELECT 1 FROM memberships m WHERE m.project_id = p.id AND m.user_id = auth.uid())
         OR (p.visibility = 'team' AND EXISTS (
               SELECT 1 FROM team_members tm WHERE tm.team_id = p.team_id AND tm.user_id = auth.uid())))
$$;

CREATE OR REPLACE FUNCTION public.upsert_project(p_id uuid, p_name text, p_type text, p_orientation text,
                                                 p_client text, p_shooting_date timestamptz)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur projects%ROWTYPE;
  when_ms timestamptz := date_trunc('milliseconds', p_shooting_date);
BEGIN
  IF p_id IS NULL OR p_name IS NULL THEN
    RAISE EXCEPTION 'project id and name required';
  END IF;
  IF EXISTS (SELECT 1 FROM deleted_projects WHERE id = p_id) THEN
    RAISE EXCEPTION 'project not found';
  END IF;
  SELECT * INTO cur FROM projects WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    INSERT INTO projects (id, owner_id, name, type, orientation, client, shooting_date, updated_by)
    VALUES (p_id, uid, p_name, coalesce(p_type, 'shortVideo'), coalesce(p_orientation, 'landscape'),
            coalesce(p_client, ''), when_ms, uid)
    ON CONFLICT (id) DO NOTHING;
    IF FOUND THEN
      PERFORM set_config('qv.member_origin', 'create', true);
      INSERT INTO memberships (project_id, user_id, display_name, role_label, permission)
      VALUES (p_id, uid, api.display_name(uid), 'other', 'admin');
      PERFORM set_config('qv.member_origin', '', true);
      PERFORM api.log_activity(p_id, uid, 'project.created', 'project', p_id, '创建了项目');
      RETURN;
    END IF;
    -- Created by a concurrent call meanwhile: update it like any existing project.
    SELECT * INTO cur FROM projects WHERE id = p_id FOR UPDATE;
  END IF;
  PERFORM api.require_level(p_id, 'editor');
  IF cur.name IS DISTINCT FROM p_name OR cur.type IS DISTINCT FROM coalesce(p_type, cur.type)
     OR cur.orientation IS DISTINCT FROM coalesce(p_orientation, cur.orientation)
     OR cur.client IS DISTINCT FROM coalesce(p_client, '') OR cur.shooting_date IS DISTINCT FROM when_ms THEN
    UPDATE projects SET name = p_name, type = coalesce(p_type, type),
                        orientation = coalesce(p_orientation, orientation), client = coalesce(p_client, ''),
                        shooting_date = when_ms, updated_at = api.now_ms(), updated_by = uid
    WHERE id = p_id;
    PERFORM api.log_activity(p_id, uid, 'project.updated', 'project', p_id, '修改了项目信息');
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.update_project_script(p_project_id uuid, p_content text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  saved timestamptz := api.now_ms();
BEGIN
  PERFORM api.require_level(p_project_id, 'editor');
  UPDATE projects SET script_content = coalesce(p_content, ''), script_updated_at = saved,
                      updated_at = saved, updated_by = auth.uid()
  WHERE id = p_project_id;
  RETURN api.ts(saved);
END
$$;

CREATE OR REPLACE FUNCTION public.project_permission(pid uuid)
RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE lvl WHEN 'owner' THEN 'admin' ELSE lvl END
  FROM (SELECT api.project_level(pid, auth.uid()) AS lvl) AS l
$$;

-- Removes a project and everything hanging off it; its id stays refused by upsert_project.
CREATE OR REPLACE FUNCTION api.purge_project(p uuid) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r uuid;
BEGIN
  INSERT INTO deleted_projects (id) VALUES (p) ON CONFLICT (id) DO NOTHING;
  PERFORM api.remove_objects('shot-reference-images', lower(p::text) || '/');
  FOR r IN SELECT id FROM project_reviews WHERE project_id = p LOOP
    PERFORM api.remove_objects('shot-reference-images', 'reviews/' || lower(r::text) || '/');
  END LOOP;
  DELETE FROM projects WHERE id = p;
END
$$;

CREATE OR REPLACE FUNCTION public.delete_project(p_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  owner uuid;
BEGIN
  SELECT owner_id INTO owner FROM projects WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF owner <> uid THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  PERFORM api.purge_project(p_id);
END
$$;

CREATE OR REPLACE FUNCTION public.leave_project(p_project_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  IF EXISTS (SELECT 1 FROM projects WHERE id = p_project_id AND owner_id = uid) THEN
    RAISE EXCEPTION 'owner cannot leave the project';
  END IF;
  DELETE FROM memberships WHERE project_id = p_project_id AND user_id = uid;
  IF NOT FOUND AND api.project_level(p_project_id, uid) IS NOT NULL THEN
    RAISE EXCEPTION 'project is shared through its team; leave the team instead';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.set_project_team(p_project_id uuid, p_team_id uuid, p_visibility text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur projects%ROWTYPE;
  vis text := lower(btrim(coalesce(p_visibility, 'team')));
  lvl text;
BEGIN
  SELECT * INTO cur FROM projects WHERE id = p_project_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'project not found';
  END IF;
  IF vis NOT IN ('team', 'private') THEN
    RAISE EXCEPTION 'invalid visibility';
  END IF;
  IF p_team_id IS NOT NULL AND p_team_id IS DISTINCT FROM cur.team_id THEN
    -- Moving into a team: the project owner, who must belong to that team.
    IF cur.owner_id <> uid THEN
      RAISE EXCEPTION 'insufficient permission' USING ERRCODE = '42501';
    END IF;
    IF api.team_role(p_team_id, uid) IS NULL THEN
      RAISE EXCEPTION 'not a team member';
    END IF;
  ELSE
    -- Visibility change or moving out: the owner or a project admin; an owner or admin of its
    -- team only narrows it (to private) or moves it out, never opens it to the team.
    lvl := api.project_level(p_project_id, uid);
    IF NOT (coalesce(lvl IN ('owner', 'admin'), false)
            OR (coalesce(api.team_role(cur.team_id, uid) IN ('owner', 'admin'), false)
                AND NOT (p_team_id IS NOT NULL AND vis = 'team' AND cur.visibility <> 'team'))) THEN
      RAISE EXCEPTION 'insufficient permission' USING ERRCODE = '42501';
    END IF;
  END IF;
  UPDATE projects SET team_id = p_team_id, visibility = vis, updated_at = api.now_ms(), updated_by = uid
  WHERE id = p_project_id;
END
$$;

-- Members.

CREATE OR REPLACE FUNCTION public.add_project_member(p_project_id uuid, p_user_id uuid, p_role_label text,
                                                     p_permission text, p_display_name text DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur memberships%ROWTYPE;
  label text := coalesce(nullif(btrim(p_role_label), ''), 'other');
BEGIN
  IF NOT EXISTS (SELECT 1 FROM projects WHERE id = p_project_id) THEN
    RAISE EXCEPTION 'project not found';
  END IF;
  IF NOT api.valid_permission(p_permission) THEN
    RAISE EXCEPTION 'invalid permission';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM auth.users WHERE id = p_user_id) THEN
    RAISE EXCEPTION 'user not found';
  END IF;
  SELECT * INTO cur FROM memberships WHERE project_id = p_project_id AND user_id = p_user_id FOR UPDATE;
  IF NOT api.may_manage_member(p_project_id, uid, p_user_id, cur.permission, p_permission) THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  IF cur.id IS NULL THEN
    INSERT INTO memberships (project_id, user_id, display_name, role_label, permission)
    VALUES (p_project_id, p_user_id,
            coalesce(nullif(btrim(p_display_name), ''), api.display_name(p_user_id)), label, p_permission);
  ELSE
    UPDATE memberships SET role_label = label, permission = p_permission,
                           display_name = coalesce(nullif(btrim(p_display_name), ''), display_name)
    WHERE id = cur.id;
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.update_project_member(p_membership_id uuid, p_role_label text, p_permission text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur memberships%ROWTYPE;
BEGIN
  IF NOT api.valid_permission(p_permission) THEN
    RAISE EXCEPTION 'invalid permission';
  END IF;
  SELECT * INTO cur FROM memberships WHERE id = p_membership_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'member not found';
  END IF;
  IF NOT api.may_manage_member(cur.project_id, uid, cur.user_id, cur.permission, p_permission) THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  UPDATE memberships SET role_label = coalesce(nullif(btrim(p_role_label), ''), 'other'), permission = p_permission
  WHERE id = p_membership_id;
END
$$;

CREATE OR REPLACE FUNCTION public.remove_project_member(p_membership_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  cur memberships%ROWTYPE;
BEGIN
  SELECT * INTO cur FROM memberships WHERE id = p_membership_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF NOT api.may_manage_member(cur.project_id, uid, cur.user_id, cur.permission, NULL) THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  DELETE FROM memberships WHERE id = p_membership_id;
END
$$;

-- Invite links.

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.create_project_invite(uuid, text, text, timestamptz);
CREATE OR REPLACE FUNCTION public.create_project_invite(p_project_id uuid, p_permission text, p_role_label text,
                                                        p_expires_at timestamptz DEFAULT NULL)
RETURNS TABLE (token text, permission text, role_label text, expires_at text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
DECLARE
  uid uuid := api.require_user();
  lvl text := api.project_level(p_project_id, uid);
  inv project_invites%ROWTYPE;
BEGIN
  IF lvl IS NULL OR lvl NOT IN ('owner', 'admin') THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  IF NOT api.valid_permission(p_permission) THEN
    RAISE EXCEPTION 'invalid permission';
  END IF;
  IF lvl = 'admin' AND p_permission = 'admin' THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  INSERT INTO project_invites (project_id, token, permission, role_label, expires_at, created_by)
  VALUES (p_project_id, api.new_token(), p_permission, coalesce(nullif(btrim(p_role_label), ''), 'other'),
          date_trunc('milliseconds', p_expires_at), uid)
  RETURNING * INTO inv;
  RETURN QUERY SELECT inv.token, inv.permission, inv.role_label, api.ts(inv.expires_at);
END
$$;

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.list_project_invites(uuid);
CREATE OR REPLACE FUNCTION public.list_project_invites(p_project_id uuid)
RETURNS TABLE (id uuid, project_id uuid, token text, permission text, role_label text, expires_at text,
               revoked_at text, created_by uuid, created_at text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  IF api.level_rank(api.project_level(p_project_id, api.require_user())) < api.level_rank('admin') THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  RETURN QUERY
    SELECT i.id, i.project_id, i.token, i.permission, i.role_label, api.ts(i.expires_at), api.ts(i.revoked_at),
           i.created_by, api.ts(i.created_at)
    FROM project_invites i
    WHERE i.project_id = p_project_id
    ORDER BY i.created_at DESC, i.id DESC
    LIMIT 20;
END
$$;

CREATE OR REPLACE FUNCTION public.revoke_project_invite(p_invite_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  p uuid;
BEGIN
  SELECT project_id INTO p FROM project_invites WHERE id = p_invite_id;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF api.level_rank(api.project_level(p, uid)) < api.level_rank('admin') THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  UPDATE project_invites SET revoked_at = api.now_ms() WHERE id = p_invite_id AND revoked_at IS NULL;
END
$$;

CREATE OR REPLACE FUNCTION public.accept_project_invite(p_token text)
RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  inv project_invites%ROWTYPE;
  cur memberships%ROWTYPE;
  lvl text;
BEGIN
  SELECT * INTO inv FROM project_invites
  WHERE token = btrim(coalesce(p_token, '')) AND revoked_at IS NULL
    AND (expires_at IS NULL OR expires_at > now())
  FOR UPDATE;
  -- An invite is only as good as its creator's present right to grant that level.
  IF NOT FOUND OR coalesce(api.project_level(inv.project_id, inv.created_by), '') NOT IN ('owner', 'admin')
     OR (api.project_level(inv.project_id, inv.created_by) = 'admin' AND inv.permission = 'admin') THEN
    RAISE EXCEPTION 'invite not found or expired';
  END IF;
  lvl := api.project_level(inv.project_id, uid);
  IF lvl = 'owner' THEN
    RETURN inv.project_id;
  END IF;
  SELECT * INTO cur FROM memberships WHERE project_id = inv.project_id AND user_id = uid FOR UPDATE;
  IF cur.id IS NOT NULL THEN
    IF api.level_rank(inv.permission) > api.level_rank(cur.permission) THEN
      UPDATE memberships SET permission = inv.permission WHERE id = cur.id;
    END IF;
  ELSE
    PERFORM set_config('qv.member_origin', 'link', true);
    INSERT INTO memberships (project_id, user_id, display_name, role_label, permission)
    VALUES (inv.project_id, uid, api.display_name(uid), coalesce(inv.role_label, 'other'),
            CASE WHEN api.level_rank(lvl) > api.level_rank(inv.permission) THEN lvl ELSE inv.permission END);
    PERFORM set_config('qv.member_origin', '', true);
  END IF;
  UPDATE project_invites SET accepted_count = accepted_count + 1 WHERE id = inv.id;
  RETURN inv.project_id;
END
$$;

-- Public read-only link.

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.get_project_share(uuid);
CREATE OR REPLACE FUNCTION public.get_project_share(p_project_id uuid)
RETURNS TABLE (token text, enabled boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'admin');
  RETURN QUERY SELECT s.token, s.enabled FROM project_shares s WHERE s.project_id = p_project_id;
END
$$;

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.set_project_share(uuid, boolean);
CREATE OR REPLACE FUNCTION public.set_project_share(p_project_id uuid, p_enabled boolean)
RETURNS TABLE (token text, enabled boolean)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_level(p_project_id, 'admin');
  INSERT INTO project_shares AS s (project_id, token, enabled)
  VALUES (p_project_id, api.new_token(), coalesce(p_enabled, false))
  ON CONFLICT (project_id) DO UPDATE SET enabled = excluded.enabled, updated_at = api.now_ms();
  RETURN QUERY SELECT s.token, s.enabled FROM project_shares s WHERE s.project_id = p_project_id;
END
$$;

REVOKE ALL ON FUNCTION api.purge_project(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.my_projects(), public.upsert_project(uuid, text, text, text, text, timestamptz),
  public.update_project_script(uuid, text), public.project_permission(uuid), public.delete_project(uuid),
  public.leave_project(uuid), public.set_project_team(uuid, uuid, text),
  public.add_project_member(uuid, uuid, text, text, text), public.update_project_member(uuid, text, text),
  public.remove_project_member(uuid), public.create_project_invite(uuid, text, text, timestamptz),
  public.list_project_invites(uuid), public.revoke_project_invite(uuid), public.accept_project_invite(text),
  public.get_project_share(uuid), public.set_project_share(uuid, boolean)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.my_projects(), public.upsert_project(uuid, text, text, text, text, timestamptz),
  public.update_project_script(uuid, text), public.project_permission(uuid), public.delete_project(uuid),
  public.leave_project(uuid), public.set_project_team(uuid, uuid, text),
  public.add_project_member(uuid, uuid, text, text, text), public.update_project_member(uuid, text, text),
  public.remove_project_member(uuid), public.create_project_invite(uuid, text, text, timestamptz),
  public.list_project_invites(uuid), public.revoke_project_invite(uuid), public.accept_project_invite(text),
  public.get_project_share(uuid), public.set_project_share(uuid, boolean)
  TO authenticated, service_role;
