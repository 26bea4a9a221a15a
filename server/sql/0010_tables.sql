-- Public tables of the service and the server-internal tables behind the procedures.
-- Every time the server stores for its own events is truncated to milliseconds.
SET client_min_messages = warning;

CREATE TABLE IF NOT EXISTS public.profiles (
  id           uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  email        text,
  display_name text,
  avatar_path  text,
  created_at   timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at   timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS profiles_email_idx ON public.profiles (email);
CREATE INDEX IF NOT EXISTS profiles_display_name_idx ON public.profiles (display_name);

CREATE TABLE IF NOT EXISTS public.teams (
  id                 uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  name               text NOT NULL,
  owner_id           uuid NOT NULL REFERENCES auth.users (id),
  default_permission text NOT NULL CHECK (default_permission IN ('viewer', 'status', 'editor', 'admin')),
  avatar_path        text,
  created_at         timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at         timestamptz NOT NULL DEFAULT api.now_ms()
);

CREATE TABLE IF NOT EXISTS public.team_members (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  team_id    uuid NOT NULL REFERENCES public.teams (id) ON DELETE CASCADE,
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  team_role  text NOT NULL CHECK (team_role IN ('owner', 'admin', 'member')),
  role_label text,
  created_at timestamptz NOT NULL DEFAULT api.now_ms(),
  UNIQUE (team_id, user_id)
);
CREATE UNIQUE INDEX IF NOT EXISTS team_members_one_owner ON public.team_members (team_id)
  WHERE team_role = 'owner';
CREATE INDEX IF NOT EXISTS team_members_user_idx ON public.team_members (user_id);

CREATE TABLE IF NOT EXISTS public.projects (
  id                uuid PRIMARY KEY,
  owner_id          uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  name              text NOT NULL,
  type              text NOT NULL DEFAULT 'shortVideo',
  orientation       text NOT NULL DEFAULT 'landscape',
  client            text NOT NULL DEFAULT '',
  shooting_date     timestamptz,
  team_id           uuid REFERENCES public.teams (id) ON DELETE SET NULL,
  visibility        text NOT NULL DEFAULT 'team' CHECK (visibility IN ('team', 'private')),
  script_content    text NOT NULL DEFAULT '',
  script_updated_at timestamptz,
  custom_columns    jsonb NOT NULL DEFAULT '[]' CHECK (jsonb_typeof(custom_columns) = 'array'),
  created_at        timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at        timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_by        uuid
);
CREATE INDEX IF NOT EXISTS projects_owner_idx ON public.projects (owner_id);
CREATE INDEX IF NOT EXISTS projects_team_idx ON public.projects (team_id);

-- Ids of deleted projects: a stale copy elsewhere must not bring one back under a new owner.
CREATE TABLE IF NOT EXISTS public.deleted_projects (
  id         uuid PRIMARY KEY,
  deleted_at timestamptz NOT NULL DEFAULT api.now_ms()
);

CREATE TABLE IF NOT EXISTS public.shots (
  id                uuid PRIMARY KEY,
  project_id        uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  "order"           integer NOT NULL,
  shot_number       text NOT NULL,
  size              text NOT NULL DEFAULT '',
  movement          text NOT NULL DEFAULT '',
  content           text NOT NULL DEFAULT '',
  focal_length      text,
  shooting_time     text,
  shooting_scene    text,
  dialogue          text,
  note              text,
  take_note         text,
  duration_sec      double precision,
  tags              text[] NOT NULL DEFAULT '{}'
                    CHECK (cardinality(tags) <= 10 AND array_position(tags, NULL) IS NULL),
  ref_image_path    text,
  ref_image_paths   text[] NOT NULL DEFAULT '{}'
                    CHECK (cardinality(ref_image_paths) <= 9 AND array_position(ref_image_paths, NULL) IS NULL),
  status            text NOT NULL DEFAULT 'pending'
                    CHECK (status IN ('pending', 'shot', 'reshoot', 'cancelled')),
  status_updated_by uuid,
  custom_fields     jsonb CHECK (custom_fields IS NULL OR jsonb_typeof(custom_fields) = 'object'),
  deleted_at        timestamptz,
  deleted_by        uuid,
  created_at        timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at        timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_by        uuid
);
CREATE INDEX IF NOT EXISTS shots_project_order_idx ON public.shots (project_id, "order", id);

CREATE TABLE IF NOT EXISTS public.project_scripts (
  id                 uuid PRIMARY KEY,
  project_id         uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  title              text NOT NULL,
  content            text NOT NULL,
  sort_order         bigint NOT NULL,
  created_at         timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at         timestamptz NOT NULL DEFAULT api.now_ms(),
  deleted_at         timestamptz,
  updated_by         uuid,
  content_updated_at timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS project_scripts_project_idx ON public.project_scripts (project_id, id);

CREATE TABLE IF NOT EXISTS public.project_scene_plans (
  project_id  uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  scene_key   text NOT NULL,
  est_minutes integer,
  sort_order  integer,
  updated_at  timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (project_id, scene_key)
);

CREATE TABLE IF NOT EXISTS public.memberships (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id   uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  user_id      uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  display_name text,
  role_label   text,
  permission   text NOT NULL CHECK (permission IN ('viewer', 'status', 'editor', 'admin')),
  created_at   timestamptz NOT NULL DEFAULT api.now_ms(),
  UNIQUE (project_id, user_id)
);
CREATE INDEX IF NOT EXISTS memberships_user_idx ON public.memberships (user_id);

CREATE TABLE IF NOT EXISTS public.shot_comments (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  shot_id    uuid NOT NULL REFERENCES public.shots (id) ON DELETE CASCADE,
  author_id  uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  body       text NOT NULL,
  mentions   uuid[] NOT NULL DEFAULT '{}',
  created_at timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS shot_comments_shot_idx ON public.shot_comments (shot_id, created_at);
CREATE INDEX IF NOT EXISTS shot_comments_project_idx ON public.shot_comments (project_id);

CREATE TABLE IF NOT EXISTS public.activity_events (
  id          uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id  uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  actor_id    uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  kind        text NOT NULL,
  entity_type text NOT NULL,
  entity_id   uuid,
  summary     text NOT NULL,
  metadata    jsonb CHECK (metadata IS NULL OR jsonb_typeof(metadata) = 'object'),
  created_at  timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS activity_events_project_idx ON public.activity_events (project_id, created_at DESC);
-- Order of recording, for events that share a millisecond.
ALTER TABLE public.activity_events ADD COLUMN IF NOT EXISTS seq bigint GENERATED ALWAYS AS IDENTITY;
CREATE INDEX IF NOT EXISTS activity_events_entity_idx ON public.activity_events (entity_id, seq DESC);

CREATE TABLE IF NOT EXISTS public.shoot_days (
  id               uuid PRIMARY KEY,
  project_id       uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  day_order        integer NOT NULL,
  the_date         timestamptz,
  call_time        timestamptz,
  on_set_time      timestamptz,
  location_name    text,
  location_address text,
  weather_note     text,
  note             text,
  latitude         double precision,
  longitude        double precision,
  scene_names      text[] NOT NULL DEFAULT '{}' CHECK (array_position(scene_names, NULL) IS NULL),
  shot_ids         text[] NOT NULL DEFAULT '{}' CHECK (array_position(shot_ids, NULL) IS NULL),
  gear             jsonb NOT NULL DEFAULT '[]' CHECK (jsonb_typeof(gear) = 'array'),
  timeline         jsonb NOT NULL DEFAULT '[]' CHECK (jsonb_typeof(timeline) = 'array'),
  site_info        jsonb NOT NULL DEFAULT '{}' CHECK (jsonb_typeof(site_info) = 'object'),
  members          jsonb NOT NULL DEFAULT '[]' CHECK (jsonb_typeof(members) = 'array'),
  deleted          boolean NOT NULL DEFAULT false,
  created_at       timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at       timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS shoot_days_project_idx ON public.shoot_days (project_id, day_order);

-- Server-internal tables: reached only through procedures.

CREATE TABLE IF NOT EXISTS public.project_invites (
  id             uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  project_id     uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  token          text NOT NULL UNIQUE,
  permission     text NOT NULL CHECK (permission IN ('viewer', 'status', 'editor', 'admin')),
  role_label     text,
  expires_at     timestamptz,
  revoked_at     timestamptz,
  created_by     uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at     timestamptz NOT NULL DEFAULT api.now_ms(),
  accepted_count integer NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS project_invites_project_idx ON public.project_invites (project_id, created_at DESC);

CREATE TABLE IF NOT EXISTS public.team_invites (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  team_id    uuid NOT NULL REFERENCES public.teams (id) ON DELETE CASCADE,
  token      text NOT NULL UNIQUE,
  team_role  text NOT NULL CHECK (team_role IN ('admin', 'member')),
  role_label text,
  expires_at timestamptz,
  revoked_at timestamptz,
  created_by uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS team_invites_team_idx ON public.team_invites (team_id);

CREATE TABLE IF NOT EXISTS public.project_shares (
  project_id uuid PRIMARY KEY REFERENCES public.projects (id) ON DELETE CASCADE,
  token      text NOT NULL UNIQUE,
  enabled    boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at timestamptz NOT NULL DEFAULT api.now_ms()
);

CREATE TABLE IF NOT EXISTS public.shot_table_layouts (
  user_id     uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  project_id  uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  preferences jsonb NOT NULL CHECK (jsonb_typeof(preferences) = 'object'),
  updated_at  timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (user_id, project_id)
);

CREATE TABLE IF NOT EXISTS public.gear_kits (
  id         uuid PRIMARY KEY,
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  name       text NOT NULL,
  items      jsonb NOT NULL DEFAULT '[]' CHECK (jsonb_typeof(items) = 'array'),
  created_at timestamptz NOT NULL DEFAULT api.now_ms(),
  updated_at timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS gear_kits_user_idx ON public.gear_kits (user_id);

CREATE TABLE IF NOT EXISTS public.shot_tag_usage (
  user_id      uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  tag_key      text NOT NULL,
  tag          text NOT NULL,
  uses         integer NOT NULL DEFAULT 0,
  last_used_at timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (user_id, tag_key)
);

CREATE TABLE IF NOT EXISTS public.hidden_shot_tags (
  user_id   uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  tag_key   text NOT NULL,
  tag       text NOT NULL,
  hidden_at timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (user_id, tag_key)
);

CREATE TABLE IF NOT EXISTS public.user_blocks (
  user_id         uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  blocked_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at      timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (user_id, blocked_user_id)
);

CREATE TABLE IF NOT EXISTS public.comment_reports (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  comment_id   uuid NOT NULL,
  project_id   uuid,
  reporter_id  uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  reason       text NOT NULL DEFAULT '',
  comment_body text NOT NULL DEFAULT '',
  created_at   timestamptz NOT NULL DEFAULT api.now_ms(),
  handled_at   timestamptz
);

CREATE TABLE IF NOT EXISTS public.notifications (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  kind       text NOT NULL CHECK (kind IN ('invite', 'callsheet', 'comment')),
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  shot_id    uuid,
  actor_id   uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  body       text,
  is_mention boolean NOT NULL DEFAULT false,
  read_at    timestamptz,
  created_at timestamptz NOT NULL DEFAULT api.now_ms()
);
CREATE INDEX IF NOT EXISTS notifications_user_idx ON public.notifications (user_id, created_at DESC);

CREATE TABLE IF NOT EXISTS public.project_reviews (
  id         uuid PRIMARY KEY,
  project_id uuid NOT NULL REFERENCES public.projects (id) ON DELETE CASCADE,
  version    integer NOT NULL,
  title      text NOT NULL DEFAULT '',
  token      text NOT NULL UNIQUE,
  ready      boolean NOT NULL DEFAULT false,
  enabled    boolean NOT NULL DEFAULT true,
  expires_at timestamptz NOT NULL,
  created_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
  created_at timestamptz NOT NULL DEFAULT api.now_ms(),
  UNIQUE (project_id, version)
);

CREATE TABLE IF NOT EXISTS public.review_shots (
  id          uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  review_id   uuid NOT NULL REFERENCES public.project_reviews (id) ON DELETE CASCADE,
  position    integer NOT NULL,
  shot_number text NOT NULL DEFAULT '',
  content     text NOT NULL DEFAULT '',
  dialogue    text,
  note        text,
  image_paths text[] NOT NULL DEFAULT '{}'
);

CREATE TABLE IF NOT EXISTS public.review_feedback (
  id          uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  review_id   uuid NOT NULL REFERENCES public.project_reviews (id) ON DELETE CASCADE,
  shot_id     uuid,
  author_name text NOT NULL DEFAULT '',
  kind        text NOT NULL CHECK (kind IN ('approved', 'comment')),
  body        text NOT NULL DEFAULT '',
  reply       text NOT NULL DEFAULT '',
  resolved    boolean NOT NULL DEFAULT false,
  created_at  timestamptz NOT NULL DEFAULT api.now_ms()
);

CREATE TABLE IF NOT EXISTS public.user_feedback (
  id         uuid PRIMARY KEY,
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  category   text NOT NULL,
  title      text NOT NULL,
  details    text NOT NULL,
  platform   text NOT NULL,
  version    text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT api.now_ms()
);

CREATE TABLE IF NOT EXISTS public.api_tokens (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id      uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  name         text NOT NULL,
  prefix       text NOT NULL,
  token_hash   text NOT NULL UNIQUE,
  scopes       text[] NOT NULL DEFAULT '{}',
  expires_at   timestamptz,
  last_used_at timestamptz,
  revoked_at   timestamptz,
  created_at   timestamptz NOT NULL DEFAULT api.now_ms()
);

CREATE TABLE IF NOT EXISTS public.oauth_grants (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id      uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  client_name  text NOT NULL,
  scopes       text[] NOT NULL DEFAULT '{}',
  created_at   timestamptz NOT NULL DEFAULT api.now_ms(),
  last_used_at timestamptz,
  revoked_at   timestamptz
);

CREATE TABLE IF NOT EXISTS public.product_events (
  id             bigserial PRIMARY KEY,
  user_id        uuid REFERENCES auth.users (id) ON DELETE CASCADE,
  event_name     text NOT NULL,
  platform       text NOT NULL,
  trigger_source text NOT NULL,
  props          jsonb NOT NULL DEFAULT '{}',
  created_at     timestamptz NOT NULL DEFAULT api.now_ms()
);

-- Who could see a project or team just before losing access to it (deletion, a move out of a
-- team, removal from a team), and the transaction that took it: realtime still tells them about
-- the changes of that transaction, and nothing later.
CREATE TABLE IF NOT EXISTS api.recent_access (
  kind      text NOT NULL CHECK (kind IN ('project', 'team')),
  object_id uuid NOT NULL,
  user_id   uuid NOT NULL,
  at        timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (kind, object_id, user_id)
);
ALTER TABLE api.recent_access ADD COLUMN IF NOT EXISTS txid bigint;

-- Stored objects whose metadata rows were removed by the database (project, team or account
-- deletion): the gateway removes their bytes and then these rows.
CREATE TABLE IF NOT EXISTS storage.deleted_objects (
  bucket_id  text NOT NULL,
  name       text NOT NULL,
  deleted_at timestamptz NOT NULL DEFAULT api.now_ms(),
  PRIMARY KEY (bucket_id, name)
);
