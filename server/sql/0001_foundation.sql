-- Roles, schemas and the objects every later migration relies on.
-- Re-runnable: every statement checks for what already exists.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'anon') THEN
    CREATE ROLE anon NOLOGIN NOINHERIT;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'authenticated') THEN
    CREATE ROLE authenticated NOLOGIN NOINHERIT;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'service_role') THEN
    CREATE ROLE service_role NOLOGIN NOINHERIT BYPASSRLS;
  END IF;
END
$$;

CREATE EXTENSION IF NOT EXISTS pgcrypto;

CREATE SCHEMA IF NOT EXISTS auth;
CREATE SCHEMA IF NOT EXISTS storage;
CREATE SCHEMA IF NOT EXISTS api;

GRANT USAGE ON SCHEMA public, auth, storage, api TO anon, authenticated, service_role;

-- The request's claims, set by the gateway per transaction:
--   SET LOCAL ROLE <anon|authenticated|service_role>;
--   SELECT set_config('request.jwt.claims', '<claims json>', true);
CREATE OR REPLACE FUNCTION auth.jwt() RETURNS jsonb
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

CREATE OR REPLACE FUNCTION auth.uid() RETURNS uuid
LANGUAGE sql STABLE AS $$
  SELECT nullif(auth.jwt() ->> 'sub', '')::uuid
$$;

CREATE OR REPLACE FUNCTION auth.role() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT auth.jwt() ->> 'role'
$$;

-- Accounts. The gateway reads and writes these as the database owner.
CREATE TABLE IF NOT EXISTS auth.users (
  id                 uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email              text UNIQUE,
  phone              text UNIQUE,
  encrypted_password text,
  email_confirmed_at timestamptz,
  phone_confirmed_at timestamptz,
  raw_user_meta_data jsonb NOT NULL DEFAULT '{}',
  raw_app_meta_data  jsonb NOT NULL DEFAULT '{}',
  last_sign_in_at    timestamptz,
  created_at         timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now()),
  updated_at         timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now())
);

CREATE TABLE IF NOT EXISTS auth.identities (
  id            uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id       uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  provider      text NOT NULL,            -- 'email' | 'phone'
  provider_id   text NOT NULL,            -- the address or number
  identity_data jsonb NOT NULL DEFAULT '{}',
  created_at    timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now()),
  updated_at    timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now()),
  UNIQUE (provider, provider_id)
);

-- Timestamps as the service emits them: UTC, three fractional digits, "Z".
-- plpgsql: to_char is STABLE, so a SQL body could not be inlined and would be planned anew in
-- every transaction (see README.md).
CREATE OR REPLACE FUNCTION api.ts(t timestamptz) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN to_char(t AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"');
END $$;

CREATE OR REPLACE FUNCTION api.now_ms() RETURNS timestamptz
LANGUAGE sql STABLE AS $$
  SELECT date_trunc('milliseconds', now())
$$;

-- Storage: buckets and the metadata of stored objects (bytes live under the gateway's data folder).
CREATE TABLE IF NOT EXISTS storage.buckets (
  id         text PRIMARY KEY,
  public     boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now())
);

CREATE TABLE IF NOT EXISTS storage.objects (
  bucket_id    text NOT NULL REFERENCES storage.buckets (id),
  name         text NOT NULL,
  owner        uuid,
  content_type text,
  size         bigint NOT NULL DEFAULT 0,
  created_at   timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now()),
  updated_at   timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now()),
  PRIMARY KEY (bucket_id, name)
);

GRANT EXECUTE ON FUNCTION auth.jwt(), auth.uid(), auth.role(), api.ts(timestamptz), api.now_ms()
  TO anon, authenticated, service_role;
