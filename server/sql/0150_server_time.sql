-- Field-list writes decide "newer" in server time. An edit time a client sends is never later
-- than the server's clock when the write runs (a machine whose clock runs ahead cannot win over
-- later edits, nor freeze a field with a far-future time); a stored time later than the clock
-- (written before this rule) counts as now. Times behind the clock are kept as sent: an edit made
-- offline an hour ago is an hour old. Re-runnable.

SET client_min_messages = warning;

-- The server's clock of the running write, in milliseconds since the epoch: one value for every
-- field of the write.
CREATE OR REPLACE FUNCTION api.edit_clock_ms() RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT api.epoch_ms(now())
$$;

-- The edit time a client gave for `field`, no later than the clock (and not before the epoch), or
-- the clock when it gave none (or not a number).
CREATE OR REPLACE FUNCTION api.field_time(times jsonb, field text) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN jsonb_typeof(times -> field) = 'number'
              THEN greatest(least((times ->> field)::numeric, api.edit_clock_ms()), 0)::bigint
              ELSE api.edit_clock_ms() END
$$;

-- Whether an edit made at `t` (server time) may overwrite the field whose last write `stored`
-- records; a stored time later than the clock counts as now.
CREATE OR REPLACE FUNCTION api.field_wins(stored jsonb, field text, t bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT jsonb_typeof(stored -> field) IS DISTINCT FROM 'number'
      OR least((stored ->> field)::numeric, api.edit_clock_ms()) <= t
$$;

REVOKE ALL ON FUNCTION api.edit_clock_ms() FROM PUBLIC;

-- Edit times stored before this rule that lie ahead of the clock count as now: they are set to it
-- once, so edits made from now on win over them.
CREATE OR REPLACE FUNCTION api.clamp_field_times(times jsonb) RETURNS jsonb
LANGUAGE sql STABLE AS $$
  SELECT coalesce(jsonb_object_agg(e.key, CASE WHEN jsonb_typeof(e.value) = 'number'
                                                    AND (e.value #>> '{}')::numeric > api.edit_clock_ms()
                                               THEN to_jsonb(api.edit_clock_ms()) ELSE e.value END), '{}'::jsonb)
  FROM jsonb_each(times) AS e
$$;

CREATE OR REPLACE FUNCTION api.clamp_future_field_times() RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  PERFORM set_config('qv.field_write', 'on', true);  -- not a change of the fields: no new stamps
  UPDATE public.shots SET field_times = api.clamp_field_times(field_times)
  WHERE field_times <> api.clamp_field_times(field_times);
  UPDATE public.shoot_days SET field_times = api.clamp_field_times(field_times)
  WHERE field_times <> api.clamp_field_times(field_times);
  PERFORM set_config('qv.field_write', 'off', true);
END
$$;

REVOKE ALL ON FUNCTION api.clamp_field_times(jsonb), api.clamp_future_field_times() FROM PUBLIC;

SELECT api.clamp_future_field_times();
