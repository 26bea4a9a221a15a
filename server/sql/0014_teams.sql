-- Teams, team members and team invite links.
SET client_min_messages = warning;

-- "138****8000" for a mainland number, otherwise the first 3 and last 4 digits around "****".
CREATE OR REPLACE FUNCTION api.mask_phone(phone text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN d IS NULL OR d = '' THEN NULL
    WHEN length(d) = 13 AND left(d, 2) = '86' THEN substr(d, 3, 3) || '****' || right(d, 4)
    WHEN length(d) >= 8 THEN left(d, 3) || '****' || right(d, 4)
    ELSE '****'
  END
  FROM (SELECT regexp_replace(coalesce(phone, ''), '[^0-9]', '', 'g') AS d) AS x
$$;

CREATE OR REPLACE FUNCTION api.require_team_role(t uuid, roles text[]) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM teams WHERE id = t) THEN
    RAISE EXCEPTION 'team not found';
  END IF;
  r := api.team_role(t, api.require_user());
  IF r IS NULL OR NOT r = ANY (roles) THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  RETURN r;
END
$$;

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.my_teams();
CREATE OR REPLACE FUNCTION public.my_teams()
RETURNS TABLE (id uuid, name text, owner_id uuid, default_permission text, avatar_path text,
               created_at text, updated_at text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.id, t.name, t.owner_id, t.default_permission, t.avatar_path, api.ts(t.created_at), api.ts(t.updated_at)
  FROM teams t JOIN team_members tm ON tm.team_id = t.id
  WHERE tm.user_id = auth.uid()
$$;

-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.team_member_directory(uuid);
CREATE OR REPLACE FUNCTION public.team_member_directory(p_team_id uuid)
RETURNS TABLE (id uuid, team_id uuid, user_id uuid, display_name text, email text, masked_phone text,
               avatar_path text, role_label text, team_role text, created_at text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
BEGIN
  PERFORM api.require_team_role(p_team_id, ARRAY['owner', 'admin', 'member']);
  RETURN QUERY
    SELECT tm.id, tm.team_id, tm.user_id, p.display_name, coalesce(p.email, lower(u.email)),
           api.mask_phone(u.phone), p.avatar_path, tm.role_label, tm.team_role, api.ts(tm.created_at)
    FROM team_members tm
    JOIN auth.users u ON u.id = tm.user_id
    LEFT JOIN profiles p ON p.id = tm.user_id
    WHERE tm.team_id = p_team_id
    ORDER BY CASE tm.team_role WHEN 'owner' THEN 0 WHEN 'admin' THEN 1 ELSE 2 END, tm.created_at, tm.id;
END
$$;

CREATE OR REPLACE FUNCTION public.create_team(p_name text, p_default_permission text)
RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  new_id uuid;
BEGIN
  IF coalesce(btrim(p_name), '') = '' THEN
    RAISE EXCEPTION 'team name required';
  END IF;
  IF NOT api.valid_permission(p_default_permission) THEN
    RAISE EXCEPTION 'invalid permission';
  END IF;
  INSERT INTO teams (name, owner_id, default_permission) VALUES (btrim(p_name), uid, p_default_permission)
  RETURNING id INTO new_id;
  INSERT INTO team_members (team_id, user_id, team_role, role_label) VALUES (new_id, uid, 'owner', 'other');
  RETURN new_id;
END
$$;

CREATE OR REPLACE FUNCTION public.update_team(p_team_id uuid, p_name text, p_default_permission text,
                                              p_avatar_path text DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM api.require_team_role(p_team_id, ARRAY['owner', 'admin']);
  IF coalesce(btrim(p_name), '') = '' THEN
    RAISE EXCEPTION 'team name required';
  END IF;
  IF NOT api.valid_permission(p_default_permission) THEN
    RAISE EXCEPTION 'invalid permission';
  END IF;
  IF p_avatar_path IS NOT NULL AND p_avatar_path <> ''
     AND left(lower(p_avatar_path), length('teams/' || p_team_id::text || '/')) <> 'teams/' || p_team_id::text || '/' THEN
    RAISE EXCEPTION 'invalid avatar path';
  END IF;
  UPDATE teams SET name = btrim(p_name), default_permission = p_default_permission,
                   avatar_path = CASE WHEN p_avatar_path IS NULL THEN avatar_path
                                      ELSE nullif(p_avatar_path, '') END,
                   updated_at = api.now_ms()
  WHERE id = p_team_id;
END
$$;

-- Dissolves a team: its projects fall back to their owners as personal projects, memberships stay.
CREATE OR REPLACE FUNCTION api.dissolve_team(t uuid) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  UPDATE projects SET team_id = NULL, visibility = 'team', updated_at = api.now_ms() WHERE team_id = t;
  PERFORM api.remove_objects('avatars', 'teams/' || lower(t::text) || '/');
  DELETE FROM teams WHERE id = t;
END
$$;

CREATE OR REPLACE FUNCTION public.delete_team(p_team_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM api.require_team_role(p_team_id, ARRAY['owner']);
  PERFORM api.dissolve_team(p_team_id);
END
$$;

CREATE OR REPLACE FUNCTION public.leave_team(p_team_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
BEGIN
  IF api.team_role(p_team_id, uid) = 'owner' THEN
    RAISE EXCEPTION 'team owner cannot leave';
  END IF;
  DELETE FROM team_members WHERE team_id = p_team_id AND user_id = uid;
END
$$;

-- Returns the team's still-valid invite with the same role, label and expiry when there is one,
-- so that opening the members sheet again does not mint yet another bearer link.
-- Dropped first: its answer columns may change between versions.
DROP FUNCTION IF EXISTS public.create_team_invite(uuid, text, text, timestamptz);
CREATE OR REPLACE FUNCTION public.create_team_invite(p_team_id uuid, p_team_role text, p_role_label text,
                                                     p_expires_at timestamptz DEFAULT NULL)
RETURNS TABLE (token text, team_role text, role_label text, expires_at text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
#variable_conflict use_column
DECLARE
  uid uuid := api.require_user();
  my_role text := api.require_team_role(p_team_id, ARRAY['owner', 'admin']);
  label text := coalesce(nullif(btrim(p_role_label), ''), 'other');
  expiry timestamptz := date_trunc('milliseconds', p_expires_at);
  inv team_invites%ROWTYPE;
BEGIN
  IF p_team_role IS NULL OR p_team_role NOT IN ('admin', 'member') THEN
    RAISE EXCEPTION 'invalid team role';
  END IF;
  IF my_role = 'admin' AND p_team_role = 'admin' THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO inv FROM team_invites i
  WHERE i.team_id = p_team_id AND i.team_role = p_team_role AND i.role_label = label
    AND i.expires_at IS NOT DISTINCT FROM expiry AND i.revoked_at IS NULL
    AND (i.expires_at IS NULL OR i.expires_at > now())
    AND (api.team_role(i.team_id, i.created_by) = 'owner'
         OR (api.team_role(i.team_id, i.created_by) = 'admin' AND i.team_role = 'member'))
  ORDER BY i.created_at DESC
  LIMIT 1;
  IF NOT FOUND THEN
    INSERT INTO team_invites (team_id, token, team_role, role_label, expires_at, created_by)
    VALUES (p_team_id, api.new_token(), p_team_role, label, expiry, uid)
    RETURNING * INTO inv;
  END IF;
  RETURN QUERY SELECT inv.token, inv.team_role, inv.role_label, api.ts(inv.expires_at);
END
$$;

CREATE OR REPLACE FUNCTION public.accept_team_invite(p_token text)
RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  inv team_invites%ROWTYPE;
  cur text;
BEGIN
  SELECT * INTO inv FROM team_invites
  WHERE token = btrim(coalesce(p_token, '')) AND revoked_at IS NULL
    AND (expires_at IS NULL OR expires_at > now());
  -- An invite is only as good as its creator's present right to grant that role.
  IF NOT FOUND OR coalesce(api.team_role(inv.team_id, inv.created_by), '') NOT IN ('owner', 'admin')
     OR (api.team_role(inv.team_id, inv.created_by) = 'admin' AND inv.team_role = 'admin') THEN
    RAISE EXCEPTION 'invite not found or expired';
  END IF;
  cur := api.team_role(inv.team_id, uid);
  IF cur IS NULL THEN
    INSERT INTO team_members (team_id, user_id, team_role, role_label)
    VALUES (inv.team_id, uid, inv.team_role, coalesce(inv.role_label, 'other'));
  ELSIF cur = 'member' AND inv.team_role = 'admin' THEN
    UPDATE team_members SET team_role = 'admin' WHERE team_id = inv.team_id AND user_id = uid;
  ELSE
    UPDATE teams SET updated_at = api.now_ms() WHERE id = inv.team_id;
  END IF;
  RETURN inv.team_id;
END
$$;

CREATE OR REPLACE FUNCTION public.add_team_member(p_team_id uuid, p_user_id uuid, p_role_label text, p_team_role text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  my_role text := api.require_team_role(p_team_id, ARRAY['owner', 'admin']);
  cur text := api.team_role(p_team_id, p_user_id);
  label text := coalesce(nullif(btrim(p_role_label), ''), 'other');
BEGIN
  IF p_team_role IS NULL OR p_team_role NOT IN ('admin', 'member') THEN
    RAISE EXCEPTION 'invalid team role';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM auth.users WHERE id = p_user_id) THEN
    RAISE EXCEPTION 'user not found';
  END IF;
  IF my_role = 'admin' AND (p_team_role = 'admin' OR cur IN ('owner', 'admin')) THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  IF cur IS NULL THEN
    INSERT INTO team_members (team_id, user_id, team_role, role_label) VALUES (p_team_id, p_user_id, p_team_role, label);
  ELSE
    UPDATE team_members SET role_label = label,
                            team_role = CASE WHEN team_role = 'owner' THEN 'owner' ELSE p_team_role END
    WHERE team_id = p_team_id AND user_id = p_user_id;
  END IF;
END
$$;

-- The owner's role never changes here (only its label); an admin changes members and itself only,
-- and never makes anyone admin.
CREATE OR REPLACE FUNCTION public.update_team_member(p_team_id uuid, p_user_id uuid, p_role_label text, p_team_role text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  my_role text := api.require_team_role(p_team_id, ARRAY['owner', 'admin']);
  cur text := api.team_role(p_team_id, p_user_id);
  new_role text;
BEGIN
  IF cur IS NULL THEN
    RAISE EXCEPTION 'target is not a team member';
  END IF;
  IF cur = 'owner' THEN
    new_role := 'owner';
  ELSIF p_team_role IN ('admin', 'member') THEN
    new_role := p_team_role;
  ELSE
    RAISE EXCEPTION 'invalid team role';
  END IF;
  IF my_role = 'admin' THEN
    IF cur = 'owner' OR (cur = 'admin' AND p_user_id <> uid) OR (new_role = 'admin' AND cur <> 'admin') THEN
      RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
    END IF;
  END IF;
  UPDATE team_members SET role_label = coalesce(nullif(btrim(p_role_label), ''), 'other'), team_role = new_role
  WHERE team_id = p_team_id AND user_id = p_user_id;
END
$$;

CREATE OR REPLACE FUNCTION public.remove_team_member(p_team_id uuid, p_user_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  my_role text := api.require_team_role(p_team_id, ARRAY['owner', 'admin']);
  cur text := api.team_role(p_team_id, p_user_id);
BEGIN
  IF cur IS NULL THEN
    RETURN;
  END IF;
  IF cur = 'owner' OR (my_role = 'admin' AND cur = 'admin') THEN
    RAISE EXCEPTION 'permission denied' USING ERRCODE = '42501';
  END IF;
  DELETE FROM team_members WHERE team_id = p_team_id AND user_id = p_user_id;
END
$$;

CREATE OR REPLACE FUNCTION public.transfer_team_ownership(p_team_id uuid, p_new_owner_id uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  owner uuid;
BEGIN
  SELECT owner_id INTO owner FROM teams WHERE id = p_team_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'team not found';
  END IF;
  IF api.team_role(p_team_id, uid) IS DISTINCT FROM 'owner' THEN
    RAISE EXCEPTION 'only team owner can transfer ownership' USING ERRCODE = '42501';
  END IF;
  IF api.team_role(p_team_id, p_new_owner_id) IS NULL THEN
    RAISE EXCEPTION 'target is not a team member';
  END IF;
  IF p_new_owner_id = uid THEN
    RETURN;
  END IF;
  UPDATE team_members SET team_role = 'admin' WHERE team_id = p_team_id AND user_id = uid;
  UPDATE team_members SET team_role = 'owner' WHERE team_id = p_team_id AND user_id = p_new_owner_id;
  UPDATE teams SET owner_id = p_new_owner_id, updated_at = api.now_ms() WHERE id = p_team_id;
END
$$;

REVOKE ALL ON FUNCTION api.mask_phone(text), api.require_team_role(uuid, text[]), api.dissolve_team(uuid) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.my_teams(), public.team_member_directory(uuid), public.create_team(text, text),
  public.update_team(uuid, text, text, text), public.delete_team(uuid), public.leave_team(uuid),
  public.create_team_invite(uuid, text, text, timestamptz), public.accept_team_invite(text),
  public.add_team_member(uuid, uuid, text, text), public.update_team_member(uuid, uuid, text, text),
  public.remove_team_member(uuid, uuid), public.transfer_team_ownership(uuid, uuid)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.my_teams(), public.team_member_directory(uuid), public.create_team(text, text),
  public.update_team(uuid, text, text, text), public.delete_team(uuid), public.leave_team(uuid),
  public.create_team_invite(uuid, text, text, timestamptz), public.accept_team_invite(text),
  public.add_team_member(uuid, uuid, text, text), public.update_team_member(uuid, uuid, text, text),
  public.remove_team_member(uuid, uuid), public.transfer_team_ownership(uuid, uuid)
  TO authenticated, service_role;
