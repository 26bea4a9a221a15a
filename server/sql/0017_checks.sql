-- Access checks the gateway asks for storage objects and realtime deliveries.
SET client_min_messages = warning;

-- Earlier defaults of these functions may name their parameters differently; replace them whole.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_proc WHERE oid = to_regprocedure('storage.can_read(text, text, uuid)')
             AND proargnames IS DISTINCT FROM ARRAY['bucket', 'name', 'uid']) THEN
    DROP FUNCTION storage.can_read(text, text, uuid);
  END IF;
  IF EXISTS (SELECT 1 FROM pg_proc WHERE oid = to_regprocedure('storage.can_write(text, text, uuid)')
             AND proargnames IS DISTINCT FROM ARRAY['bucket', 'name', 'uid']) THEN
    DROP FUNCTION storage.can_write(text, text, uuid);
  END IF;
END
$$;
-- The check takes the change's transaction now.
DROP FUNCTION IF EXISTS api.can_receive(text, jsonb, jsonb, uuid);

-- A well-formed object key: relative, "/"-separated, no empty, "." or ".." segment, no backslash
-- or control character.
CREATE OR REPLACE FUNCTION api.valid_object_key(name text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN name IS NOT NULL AND name <> '' AND name !~ '[\\[:cntrl:]]'
     AND NOT EXISTS (SELECT 1 FROM unnest(string_to_array(name, '/')) AS seg WHERE seg IN ('', '.', '..'));
END $$;

-- Project named by the first segment of a "shot-reference-images" key: "<project>/..." or the
-- frozen copies of a client review "reviews/<review>/...".
CREATE OR REPLACE FUNCTION api.object_project(name text) RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF split_part(name, '/', 1) = 'reviews' THEN
    RETURN (SELECT project_id FROM project_reviews WHERE id = api.try_uuid(split_part(name, '/', 2)));
  END IF;
  RETURN api.try_uuid(split_part(name, '/', 1));
END $$;

CREATE OR REPLACE FUNCTION storage.can_read(bucket text, name text, uid uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(uid IS NOT NULL AND api.valid_object_key(name) AND CASE bucket
    WHEN 'avatars' THEN true
    WHEN 'shot-reference-images' THEN api.project_level(api.object_project(name), uid) IS NOT NULL
    ELSE false
  END, false)
$$;

-- Writes and deletes: "avatars" under "<uid>/" or, for team owners and admins, "teams/<team>/";
-- "shot-reference-images" under "<project>/" for editors of that project.
CREATE OR REPLACE FUNCTION storage.can_write(bucket text, name text, uid uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(uid IS NOT NULL AND api.valid_object_key(name) AND position('/' IN name) > 0 AND CASE bucket
    WHEN 'avatars' THEN
      split_part(name, '/', 1) = lower(uid::text)
      OR (split_part(name, '/', 1) = 'teams' AND cardinality(string_to_array(name, '/')) >= 3
          AND api.team_role(api.try_uuid(split_part(name, '/', 2)), uid) IN ('owner', 'admin'))
    WHEN 'shot-reference-images' THEN
      split_part(name, '/', 1) <> 'reviews'
      AND api.level_rank(api.project_level(api.try_uuid(split_part(name, '/', 1)), uid)) >= api.level_rank('editor')
    ELSE false
  END, false)
$$;

-- Whether uid lost access to a project or team in transaction tx (api.remember_access).
CREATE OR REPLACE FUNCTION api.lost_access_in(kind text, object_id uuid, uid uuid, tx bigint)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT $4 IS NOT NULL AND EXISTS (
    SELECT 1 FROM api.recent_access ra
    WHERE ra.kind = $1 AND ra.object_id = $2 AND ra.user_id = $3 AND ra.txid = $4)
$$;

-- Whether a realtime change, made in transaction tx, may go to subscriber uid. Who lost access
-- to its project or team in that same transaction still receives it: the change that removed
-- the access, never a later one.
CREATE OR REPLACE FUNCTION api.can_receive(tbl text, record jsonb, old_record jsonb, uid uuid,
                                           tx bigint DEFAULT NULL) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  row_now jsonb := CASE WHEN jsonb_typeof($2) = 'object' AND $2 <> '{}'::jsonb THEN $2 ELSE $3 END;
  row_before jsonb := CASE WHEN jsonb_typeof($3) = 'object' THEN $3 ELSE '{}'::jsonb END;
  p uuid;
  t uuid;
BEGIN
  IF uid IS NULL OR row_now IS NULL OR jsonb_typeof(row_now) <> 'object' THEN
    RETURN false;
  END IF;
  CASE tbl
    WHEN 'shots', 'shot_comments', 'activity_events', 'shoot_days' THEN
      p := api.try_uuid(row_now ->> 'project_id');
      RETURN api.project_level(p, uid) IS NOT NULL OR api.lost_access_in('project', p, uid, $5);
    WHEN 'projects' THEN
      p := api.try_uuid(row_now ->> 'id');
      RETURN api.project_level(p, uid) IS NOT NULL OR api.lost_access_in('project', p, uid, $5);
    WHEN 'memberships' THEN
      p := api.try_uuid(row_now ->> 'project_id');
      RETURN coalesce(uid = api.try_uuid(row_now ->> 'user_id'), false)
          OR coalesce(uid = api.try_uuid(row_before ->> 'user_id'), false)
          OR api.project_level(p, uid) IS NOT NULL
          OR api.lost_access_in('project', p, uid, $5);
    WHEN 'teams' THEN
      t := api.try_uuid(row_now ->> 'id');
      RETURN api.team_role(t, uid) IS NOT NULL OR api.lost_access_in('team', t, uid, $5);
    WHEN 'profiles' THEN
      RETURN coalesce(api.shares_with(api.try_uuid(row_now ->> 'id'), uid), false);
    ELSE
      RETURN false;
  END CASE;
END
$$;

REVOKE ALL ON FUNCTION api.valid_object_key(text), api.object_project(text),
  api.lost_access_in(text, uuid, uuid, bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION storage.can_read(text, text, uuid), storage.can_write(text, text, uuid),
  api.can_receive(text, jsonb, jsonb, uuid, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION storage.can_read(text, text, uuid), storage.can_write(text, text, uuid),
  api.can_receive(text, jsonb, jsonb, uuid, bigint) TO anon, authenticated, service_role;
