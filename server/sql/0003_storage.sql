-- Storage buckets of the stand-in and the limits the gateway enforces on uploads. Re-runnable.

ALTER TABLE storage.buckets ADD COLUMN IF NOT EXISTS file_size_limit bigint;
ALTER TABLE storage.buckets ADD COLUMN IF NOT EXISTS allowed_mime_types text[];
ALTER TABLE storage.objects ADD COLUMN IF NOT EXISTS id uuid NOT NULL DEFAULT gen_random_uuid();

INSERT INTO storage.buckets (id, public, file_size_limit, allowed_mime_types) VALUES
  ('avatars', false, 5 * 1024 * 1024, ARRAY['image/jpeg', 'image/png']),
  ('shot-reference-images', false, 20 * 1024 * 1024, ARRAY['image/jpeg', 'image/gif', 'image/png'])
ON CONFLICT (id) DO UPDATE
  SET public = EXCLUDED.public, file_size_limit = EXCLUDED.file_size_limit,
      allowed_mime_types = EXCLUDED.allowed_mime_types;
