-- What the invite pages of the web show before a person joins from the app: the name of the
-- project or team a still-valid token leads to, the level it grants and its expiry. Nothing else
-- of the project or team is readable through it, and an invalid token tells nothing.

DROP FUNCTION IF EXISTS public.invite_preview(text, text);
CREATE OR REPLACE FUNCTION public.invite_preview(p_kind text, p_token text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  tok text := btrim(coalesce(p_token, ''));
  pinv project_invites%ROWTYPE;
  tinv team_invites%ROWTYPE;
  creator_level text;
  creator_role text;
BEGIN
  IF tok !~ '^[A-Za-z0-9_-]{12,128}$' THEN
    RETURN jsonb_build_object('valid', false);
  END IF;
  IF p_kind = 'project' THEN
    SELECT * INTO pinv FROM project_invites
    WHERE token = tok AND revoked_at IS NULL AND (expires_at IS NULL OR expires_at > now());
    IF NOT FOUND THEN
      RETURN jsonb_build_object('valid', false);
    END IF;
    -- The same rule as accepting: an invite is only as good as its creator's present right.
    creator_level := api.project_level(pinv.project_id, pinv.created_by);
    IF coalesce(creator_level, '') NOT IN ('owner', 'admin') OR (creator_level = 'admin' AND pinv.permission = 'admin') THEN
      RETURN jsonb_build_object('valid', false);
    END IF;
    RETURN jsonb_build_object('valid', true, 'kind', 'project',
                              'name', (SELECT name FROM projects WHERE id = pinv.project_id),
                              'level', pinv.permission, 'expires_at', api.ts(pinv.expires_at));
  ELSIF p_kind = 'team' THEN
    SELECT * INTO tinv FROM team_invites
    WHERE token = tok AND revoked_at IS NULL AND (expires_at IS NULL OR expires_at > now());
    IF NOT FOUND THEN
      RETURN jsonb_build_object('valid', false);
    END IF;
    creator_role := api.team_role(tinv.team_id, tinv.created_by);
    IF coalesce(creator_role, '') NOT IN ('owner', 'admin') OR (creator_role = 'admin' AND tinv.team_role = 'admin') THEN
      RETURN jsonb_build_object('valid', false);
    END IF;
    RETURN jsonb_build_object('valid', true, 'kind', 'team',
                              'name', (SELECT name FROM teams WHERE id = tinv.team_id),
                              'level', tinv.team_role, 'expires_at', api.ts(tinv.expires_at));
  END IF;
  RETURN jsonb_build_object('valid', false);
END
$$;

REVOKE ALL ON FUNCTION public.invite_preview(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.invite_preview(text, text) TO anon, authenticated;
