-- Exact catch-up of shots: every row carries the id of the transaction that wrote it last, and a
-- reader asks for its mark (the oldest transaction still running, as its snapshot sees it) before
-- it reads; the next read takes the rows written by transactions at or after that mark. Only the
-- transactions running at the last read are read again, whatever the clocks or the size of a write.
-- Re-runnable.

SET client_min_messages = warning;

ALTER TABLE public.shots ADD COLUMN IF NOT EXISTS write_xid xid8;
CREATE INDEX IF NOT EXISTS shots_project_write_xid ON public.shots (project_id, write_xid);

CREATE OR REPLACE FUNCTION api.stamp_write_xid() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.write_xid := pg_current_xact_id();
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS stamp_write_xid ON public.shots;
CREATE TRIGGER stamp_write_xid BEFORE INSERT OR UPDATE ON public.shots
FOR EACH ROW EXECUTE FUNCTION api.stamp_write_xid();

-- The stamp is no change a subscriber reads: an update that changes nothing else stays unannounced.
DROP TRIGGER IF EXISTS announce_change_update ON public.shots;
CREATE TRIGGER announce_change_update AFTER UPDATE ON public.shots FOR EACH ROW
WHEN ((to_jsonb(OLD) - 'field_times' - 'write_xid') IS DISTINCT FROM (to_jsonb(NEW) - 'field_times' - 'write_xid'))
EXECUTE FUNCTION api.announce_change();

-- The mark of a read that starts after this call: every transaction before it has ended.
CREATE OR REPLACE FUNCTION public.shot_read_mark() RETURNS text
LANGUAGE sql VOLATILE AS $$
  SELECT pg_snapshot_xmin(pg_current_snapshot())::text
$$;

REVOKE ALL ON FUNCTION public.shot_read_mark() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.shot_read_mark() TO authenticated, service_role;
