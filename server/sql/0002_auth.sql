-- Auth internals of the gateway: sessions, rotating refresh tokens, one-time codes and links,
-- PKCE flow states, and the outbox where mails and texts are delivered on the stand-in.
-- Re-runnable. None of these tables is granted to anon or authenticated.

ALTER TABLE auth.users ADD COLUMN IF NOT EXISTS new_email text;
ALTER TABLE auth.users ADD COLUMN IF NOT EXISTS new_phone text;
CREATE UNIQUE INDEX IF NOT EXISTS users_email_lower_idx ON auth.users (lower(email));

CREATE TABLE IF NOT EXISTS auth.sessions (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id      uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at   timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now()),
  refreshed_at timestamptz
);
CREATE INDEX IF NOT EXISTS sessions_user_idx ON auth.sessions (user_id);

-- Only the SHA-256 of a refresh token is kept. A used token is revoked; presenting it again within
-- a short interval answers with the session's current token, later it ends its session.
CREATE TABLE IF NOT EXISTS auth.refresh_tokens (
  token_hash text PRIMARY KEY,
  session_id uuid NOT NULL REFERENCES auth.sessions (id) ON DELETE CASCADE,
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  revoked    boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now())
);
ALTER TABLE auth.refresh_tokens ADD COLUMN IF NOT EXISTS revoked_at timestamptz;
CREATE INDEX IF NOT EXISTS refresh_tokens_session_idx ON auth.refresh_tokens (session_id);

-- Codes (6 digits) and link tokens sent by mail or text, stored hashed. A "signup" code confirms a
-- password sign-up; an "otp" code signs in.
CREATE TABLE IF NOT EXISTS auth.one_time_tokens (
  id                    uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id               uuid REFERENCES auth.users (id) ON DELETE CASCADE,
  kind                  text NOT NULL,
  channel               text NOT NULL CHECK (channel IN ('email', 'sms')),
  recipient             text NOT NULL,
  token_hash            text NOT NULL,
  code_challenge        text,
  code_challenge_method text,
  attempts              integer NOT NULL DEFAULT 0,
  expires_at            timestamptz NOT NULL,
  consumed_at           timestamptz,
  created_at            timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now())
);
CREATE INDEX IF NOT EXISTS one_time_tokens_recipient_idx ON auth.one_time_tokens (recipient, kind);
CREATE INDEX IF NOT EXISTS one_time_tokens_hash_idx ON auth.one_time_tokens (token_hash);

-- PKCE: an authorisation code handed out by a followed link, exchanged once with its verifier.
CREATE TABLE IF NOT EXISTS auth.flow_states (
  auth_code_hash        text PRIMARY KEY,
  user_id               uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  code_challenge        text NOT NULL,
  code_challenge_method text NOT NULL,
  authentication_method text NOT NULL,
  expires_at            timestamptz NOT NULL,
  created_at            timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now())
);

-- What the hosted service would mail or text. `scripts/backend outbox` prints the latest rows.
CREATE TABLE IF NOT EXISTS auth.outbox (
  id         bigserial PRIMARY KEY,
  channel    text NOT NULL CHECK (channel IN ('email', 'sms')),
  recipient  text NOT NULL,
  kind       text NOT NULL,
  token      text,
  link       text,
  created_at timestamptz NOT NULL DEFAULT date_trunc('milliseconds', now())
);
CREATE INDEX IF NOT EXISTS outbox_recipient_idx ON auth.outbox (recipient, created_at);

ALTER TABLE auth.one_time_tokens DROP CONSTRAINT IF EXISTS one_time_tokens_kind_check;
ALTER TABLE auth.one_time_tokens ADD CONSTRAINT one_time_tokens_kind_check
  CHECK (kind IN ('otp', 'signup', 'recovery', 'email_change', 'phone_change'));
ALTER TABLE auth.outbox DROP CONSTRAINT IF EXISTS outbox_kind_check;
ALTER TABLE auth.outbox ADD CONSTRAINT outbox_kind_check
  CHECK (kind IN ('otp', 'signup', 'recovery', 'email_change', 'phone_change'));

-- Test switch: a delivery to this recipient fails with the given provider error.
CREATE TABLE IF NOT EXISTS auth.delivery_faults (
  recipient  text PRIMARY KEY,
  error_code text NOT NULL CHECK (error_code IN ('sms_send_failed', 'unexpected_failure', 'hook_sms_throttled'))
);

REVOKE ALL ON auth.users, auth.identities, auth.sessions, auth.refresh_tokens, auth.one_time_tokens,
  auth.flow_states, auth.outbox, auth.delivery_faults FROM anon, authenticated, service_role;
