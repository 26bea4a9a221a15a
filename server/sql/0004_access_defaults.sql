-- Default access checks the gateway calls. Later migrations replace them (same signatures) with
-- the project rules; these defaults allow only what lies under the caller's own id.

CREATE OR REPLACE FUNCTION storage.can_read(bucket text, name text, uid uuid) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT uid IS NOT NULL AND split_part(name, '/', 1) = lower(uid::text)
$$;

CREATE OR REPLACE FUNCTION storage.can_write(bucket text, name text, uid uuid) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT uid IS NOT NULL AND split_part(name, '/', 1) = lower(uid::text)
$$;

-- Whether subscriber uid may receive a change of table tbl.
CREATE OR REPLACE FUNCTION api.can_receive(tbl text, record jsonb, old_record jsonb, uid uuid) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT uid IS NOT NULL AND uid::text IN (
    coalesce(record ->> 'user_id', ''), coalesce(record ->> 'owner_id', ''),
    coalesce(old_record ->> 'user_id', ''), coalesce(old_record ->> 'owner_id', ''))
$$;
