-- Reference images are labelled by their bytes' signature: accept WebP and HEIC next to JPEG,
-- GIF and PNG in the shot reference bucket.
UPDATE storage.buckets
   SET allowed_mime_types = ARRAY['image/jpeg', 'image/gif', 'image/png', 'image/webp', 'image/heic']
 WHERE id = 'shot-reference-images';
