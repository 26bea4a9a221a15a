-- Activity events, notifications, row triggers and the realtime announcements.

SET client_min_messages = warning;
-- One activity event. Skipped when the project is gone (cascading deletes); an actor whose
-- account is gone is recorded as nobody. One statement: the project and the actor are looked up
-- by the insert itself.
CREATE OR REPLACE FUNCTION api.log_activity(p uuid, actor uuid, kind text, entity_type text,
                                            entity_id uuid, summary text, metadata jsonb DEFAULT NULL)
RETURNS uuid
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  new_id uuid;
BEGIN
  INSERT INTO activity_events (project_id, actor_id, kind, entity_type, entity_id, summary, metadata)
  SELECT pr.id, (SELECT u.id FROM auth.users u WHERE u.id = actor), kind, entity_type, entity_id, summary, metadata
  FROM projects pr WHERE pr.id = p
  RETURNING id INTO new_id;
  RETURN new_id;
END
$$;

-- One notification for recipient, unless the recipient is the actor, cannot read the project,
-- or blocked the actor.
CREATE OR REPLACE FUNCTION api.notify_user(recipient uuid, kind text, p uuid, shot uuid, actor uuid,
                                           body text, is_mention boolean DEFAULT false)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF recipient IS NULL OR recipient = actor OR api.project_level(p, recipient) IS NULL
     OR EXISTS (SELECT 1 FROM user_blocks WHERE user_id = recipient AND blocked_user_id = actor) THEN
    RETURN;
  END IF;
  INSERT INTO notifications (user_id, kind, project_id, shot_id, actor_id, body, is_mention)
  VALUES (recipient, kind, p, shot, actor, body, coalesce(is_mention, false));
END
$$;

CREATE OR REPLACE FUNCTION api.remember_access(kind text, object_id uuid, users uuid[]) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  DELETE FROM api.recent_access WHERE at < api.now_ms() - interval '5 minutes';
  INSERT INTO api.recent_access (kind, object_id, user_id, txid)
  SELECT kind, object_id, u, txid_current() FROM unnest(users) AS u WHERE u IS NOT NULL
  ON CONFLICT (kind, object_id, user_id) DO UPDATE SET at = excluded.at, txid = excluded.txid;
$$;

-- A user's nickname, for the name a membership keeps from its joining time.
CREATE OR REPLACE FUNCTION api.display_name(u uuid) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT nullif(btrim(display_name), '') FROM profiles WHERE id = u
$$;

-- profiles: the e-mail always comes from the account; times are the server's.
CREATE OR REPLACE FUNCTION api.profiles_before_write() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  NEW.email := (SELECT lower(email) FROM auth.users WHERE id = NEW.id);
  NEW.updated_at := api.now_ms();
  IF TG_OP = 'INSERT' THEN
    NEW.created_at := api.now_ms();
  ELSE
    NEW.id := OLD.id;
    NEW.created_at := OLD.created_at;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS profiles_before_write ON public.profiles;
CREATE TRIGGER profiles_before_write BEFORE INSERT OR UPDATE ON public.profiles
  FOR EACH ROW EXECUTE FUNCTION api.profiles_before_write();

CREATE OR REPLACE FUNCTION api.users_email_changed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  UPDATE profiles SET email = NULL WHERE id = NEW.id;  -- the trigger above puts the new address in
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS users_email_changed ON auth.users;
CREATE TRIGGER users_email_changed AFTER UPDATE OF email ON auth.users
  FOR EACH ROW WHEN (OLD.email IS DISTINCT FROM NEW.email)
  EXECUTE FUNCTION api.users_email_changed();

-- memberships: fixed keys, activity events and the "invite" notification, for procedure writes
-- and direct writes alike. The transaction setting qv.member_origin tells how a row came:
-- 'create' (the owner's own row, no event), 'link' (joined by an invite link, no notification).
CREATE OR REPLACE FUNCTION api.memberships_before_update() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.project_id <> OLD.project_id OR NEW.user_id <> OLD.user_id THEN
    RAISE EXCEPTION 'membership project and user cannot change' USING ERRCODE = '42501';
  END IF;
  NEW.id := OLD.id;
  NEW.created_at := OLD.created_at;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS memberships_before_update ON public.memberships;
CREATE TRIGGER memberships_before_update BEFORE UPDATE ON public.memberships
  FOR EACH ROW EXECUTE FUNCTION api.memberships_before_update();

CREATE OR REPLACE FUNCTION api.memberships_after_write() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  origin text := coalesce(current_setting('qv.member_origin', true), '');
  caller uuid := auth.uid();
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF origin = 'create' THEN
      RETURN NULL;
    END IF;
    PERFORM api.log_activity(NEW.project_id, NEW.user_id, 'member.added', 'member', NEW.user_id,
      '加入了项目', jsonb_build_object('permission', NEW.permission, 'role_label', NEW.role_label));
    IF origin <> 'link' AND caller IS NOT NULL AND caller <> NEW.user_id THEN
      PERFORM api.notify_user(NEW.user_id, 'invite', NEW.project_id, NULL, caller, NULL, false);
    END IF;
  ELSIF TG_OP = 'UPDATE' THEN
    IF NEW.permission IS DISTINCT FROM OLD.permission OR NEW.role_label IS DISTINCT FROM OLD.role_label THEN
      PERFORM api.log_activity(NEW.project_id, caller, 'member.updated', 'member', NEW.user_id,
        '修改了成员权限', jsonb_build_object('permission', NEW.permission, 'role_label', NEW.role_label));
    END IF;
  ELSE
    IF caller IS NOT NULL AND caller = OLD.user_id THEN
      PERFORM api.log_activity(OLD.project_id, caller, 'member.left', 'member', OLD.user_id, '离开了项目');
    ELSE
      PERFORM api.log_activity(OLD.project_id, caller, 'member.removed', 'member', OLD.user_id, '移除了成员');
    END IF;
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS memberships_after_write ON public.memberships;
CREATE TRIGGER memberships_after_write AFTER INSERT OR UPDATE OR DELETE ON public.memberships
  FOR EACH ROW EXECUTE FUNCTION api.memberships_after_write();

-- team_members: any change touches the team so that a "teams" change reaches its members;
-- a removed member still hears about that change.
CREATE OR REPLACE FUNCTION api.team_members_after_write() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    PERFORM api.remember_access('team', OLD.team_id, ARRAY[OLD.user_id]);
  END IF;
  UPDATE teams SET updated_at = api.now_ms()
  WHERE id = CASE WHEN TG_OP = 'DELETE' THEN OLD.team_id ELSE NEW.team_id END;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS team_members_after_write ON public.team_members;
CREATE TRIGGER team_members_after_write AFTER INSERT OR UPDATE OR DELETE ON public.team_members
  FOR EACH ROW EXECUTE FUNCTION api.team_members_after_write();

-- projects: readers about to lose access (deletion, a move out of its team or to private) still
-- hear about that change.
CREATE OR REPLACE FUNCTION api.projects_before_access_change() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    PERFORM api.remember_access('project', OLD.id, ARRAY(
      SELECT OLD.owner_id UNION SELECT user_id FROM memberships WHERE project_id = OLD.id
      UNION SELECT user_id FROM team_members WHERE team_id = OLD.team_id AND OLD.visibility = 'team'));
    RETURN OLD;
  END IF;
  IF OLD.team_id IS NOT NULL AND OLD.visibility = 'team'
     AND (NEW.team_id IS DISTINCT FROM OLD.team_id OR NEW.visibility <> 'team') THEN
    PERFORM api.remember_access('project', OLD.id,
      ARRAY(SELECT user_id FROM team_members WHERE team_id = OLD.team_id));
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS projects_before_access_change ON public.projects;
CREATE TRIGGER projects_before_access_change BEFORE UPDATE OF team_id, visibility OR DELETE ON public.projects
  FOR EACH ROW EXECUTE FUNCTION api.projects_before_access_change();

CREATE OR REPLACE FUNCTION api.teams_before_delete() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM api.remember_access('team', OLD.id, ARRAY(SELECT user_id FROM team_members WHERE team_id = OLD.id));
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS teams_before_delete ON public.teams;
CREATE TRIGGER teams_before_delete BEFORE DELETE ON public.teams
  FOR EACH ROW EXECUTE FUNCTION api.teams_before_delete();

-- Stored objects removed by the database are queued for the gateway to remove their bytes.
CREATE OR REPLACE FUNCTION api.remove_objects(bucket text, prefix text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH gone AS (
    DELETE FROM storage.objects
    WHERE bucket_id = bucket AND left(name, length(prefix)) = prefix
    RETURNING bucket_id, name)
  INSERT INTO storage.deleted_objects (bucket_id, name)
  SELECT bucket_id, name FROM gone
  ON CONFLICT (bucket_id, name) DO UPDATE SET deleted_at = excluded.deleted_at;
$$;

-- Row as JSON with every timestamptz column in the service's time form. Only the table's
-- timestamptz columns are visited, and the row is rebuilt once with all of them (a plpgsql body
-- keeps its catalog query's plan; a row trigger calls this for the new and the old row of every
-- change).
CREATE OR REPLACE FUNCTION api.row_json(tbl regclass, r jsonb) RETURNS jsonb
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF r IS NULL THEN
    RETURN '{}'::jsonb;
  END IF;
  RETURN r || coalesce((SELECT jsonb_object_agg(a.attname, api.ts((r ->> a.attname::text)::timestamptz))
                        FROM pg_attribute a
                        WHERE a.attrelid = tbl AND a.atttypid = 'timestamptz'::regtype AND a.attnum > 0
                          AND NOT a.attisdropped AND jsonb_typeof(r -> a.attname::text) = 'string'), '{}');
END $$;

CREATE OR REPLACE FUNCTION api.row_keys(r jsonb) RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(jsonb_object_agg(e.key, e.value), '{}'::jsonb)
  FROM jsonb_each(r) AS e
  WHERE e.key IN ('id', 'project_id', 'user_id', 'team_id')
$$;

-- Realtime: every change of the eight channel tables goes to the gateway on "qv_changes", with
-- the transaction that made it (for api.can_receive).
CREATE OR REPLACE FUNCTION api.announce_change() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  rec jsonb := CASE WHEN TG_OP = 'DELETE' THEN NULL ELSE api.row_json(TG_RELID, to_jsonb(NEW)) END;
  old_rec jsonb := CASE WHEN TG_OP = 'INSERT' THEN NULL ELSE api.row_json(TG_RELID, to_jsonb(OLD)) END;
  payload text;
BEGIN
  payload := json_build_object('table', TG_TABLE_NAME, 'type', TG_OP, 'record', rec,
                               'old_record', old_rec, 'commit_timestamp', api.ts(now()),
                               'txid', txid_current()::text)::text;
  IF octet_length(payload) > 7900 THEN
    payload := json_build_object('table', TG_TABLE_NAME, 'type', TG_OP,
                                 'record', api.row_keys(rec), 'old_record', api.row_keys(old_rec),
                                 'commit_timestamp', api.ts(now()), 'txid', txid_current()::text)::text;
  END IF;
  PERFORM pg_notify('qv_changes', payload);
  RETURN NULL;
END
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['shots', 'shot_comments', 'activity_events', 'shoot_days', 'projects',
                           'memberships', 'teams', 'profiles']
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS announce_change ON public.%I', t);
    EXECUTE format('CREATE TRIGGER announce_change AFTER INSERT OR UPDATE OR DELETE ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION api.announce_change()', t);
    EXECUTE format('ALTER TABLE public.%I REPLICA IDENTITY FULL', t);
  END LOOP;
END
$$;

REVOKE ALL ON FUNCTION api.log_activity(uuid, uuid, text, text, uuid, text, jsonb),
  api.notify_user(uuid, text, uuid, uuid, uuid, text, boolean), api.remember_access(text, uuid, uuid[]),
  api.display_name(uuid), api.remove_objects(text, text), api.row_json(regclass, jsonb), api.row_keys(jsonb)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.row_json(regclass, jsonb), api.row_keys(jsonb) TO service_role;
