-- Account procedures and usage events.
SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION public.my_auth_has_password()
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce((SELECT coalesce(encrypted_password, '') <> '' FROM auth.users WHERE id = auth.uid()), false)
$$;

-- "registered" when an account with that address can sign in with a password; "passwordless"
-- for an account without one; "new" otherwise.
CREATE OR REPLACE FUNCTION public.email_signup_status(p_email text)
RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(
    (SELECT CASE WHEN coalesce(u.encrypted_password, '') <> '' AND u.email_confirmed_at IS NOT NULL
                 THEN 'registered' ELSE 'passwordless' END
     FROM auth.users u
     WHERE lower(u.email) = lower(btrim(p_email))
     LIMIT 1),
    'new')
$$;

-- Deletes the caller's account and everything it created.
CREATE OR REPLACE FUNCTION public.delete_my_account()
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  r uuid;
BEGIN
  FOR r IN SELECT id FROM teams WHERE owner_id = uid LOOP
    PERFORM api.dissolve_team(r);
  END LOOP;
  FOR r IN SELECT id FROM projects WHERE owner_id = uid LOOP
    PERFORM api.purge_project(r);
  END LOOP;
  DELETE FROM memberships WHERE user_id = uid;
  DELETE FROM team_members WHERE user_id = uid;
  DELETE FROM shot_comments WHERE author_id = uid;
  PERFORM api.remove_objects('avatars', lower(uid::text) || '/');
  DELETE FROM auth.users WHERE id = uid;
END
$$;

CREATE OR REPLACE FUNCTION public.record_product_event(p_event_name text, p_platform text, p_trigger_source text,
                                                       p_props jsonb)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  uid uuid := api.require_user();
  props jsonb := coalesce(p_props, '{}');
BEGIN
  IF coalesce(btrim(p_event_name), '') = '' OR char_length(p_event_name) > 64
     OR char_length(coalesce(p_platform, '')) > 64 OR char_length(coalesce(p_trigger_source, '')) > 64 THEN
    RAISE EXCEPTION 'invalid product event';
  END IF;
  IF jsonb_typeof(props) <> 'object' OR octet_length(props::text) > 4096 THEN
    RAISE EXCEPTION 'invalid product event properties';
  END IF;
  INSERT INTO product_events (user_id, event_name, platform, trigger_source, props)
  VALUES (uid, p_event_name, coalesce(p_platform, ''), coalesce(p_trigger_source, ''), props);
END
$$;

REVOKE ALL ON FUNCTION public.my_auth_has_password(), public.email_signup_status(text), public.delete_my_account(),
  public.record_product_event(text, text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.my_auth_has_password(), public.delete_my_account(),
  public.record_product_event(text, text, text, jsonb) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.email_signup_status(text) TO anon, authenticated, service_role;
