-- A field-list write that makes a row inserts it whole, then stores the edit times of its named
-- fields: that second write changes nothing a subscriber reads, so it is not announced (the row
-- was announced once, by its insert). Every other update of the two tables is announced as before.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['shots', 'shoot_days']
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS announce_change ON public.%I', t);
    EXECUTE format('DROP TRIGGER IF EXISTS announce_change_update ON public.%I', t);
    EXECUTE format('CREATE TRIGGER announce_change AFTER INSERT OR DELETE ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION api.announce_change()', t);
    EXECUTE format('CREATE TRIGGER announce_change_update AFTER UPDATE ON public.%I FOR EACH ROW '
                   'WHEN ((to_jsonb(OLD) - ''field_times'') IS DISTINCT FROM (to_jsonb(NEW) - ''field_times'')) '
                   'EXECUTE FUNCTION api.announce_change()', t);
  END LOOP;
END
$$;
