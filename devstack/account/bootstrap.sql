-- What a hosted project already has before its owner runs the teams setup:
-- the request roles, the auth schema with its users, and auth.uid(). The
-- local service runs this first, then supabase/SUPABASE_TEAMS_SETUP.sql
-- unchanged. Safe to run on every start.

do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'anon') then
    create role anon nologin noinherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin noinherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'service_role') then
    create role service_role nologin noinherit bypassrls;
  end if;
end
$$;

grant usage on schema public to anon, authenticated, service_role;
-- The service role (used by server-side functions only) reaches every table.
alter default privileges in schema public grant all on tables to service_role;
grant all on all tables in schema public to service_role;

create schema if not exists auth;
grant usage on schema auth to anon, authenticated, service_role;

create table if not exists auth.users (
  id                    uuid        primary key default gen_random_uuid(),
  email                 text        not null unique,
  encrypted_password    text        not null,
  email_confirmed_at    timestamptz,
  confirmation_sent_at  timestamptz,
  recovery_sent_at      timestamptz,
  email_change          text,
  email_change_sent_at  timestamptz,
  email_change_confirm_status smallint not null default 0,
  last_sign_in_at       timestamptz,
  raw_user_meta_data    jsonb       not null default '{}'::jsonb,
  created_at            timestamptz not null default now(),
  updated_at            timestamptz not null default now()
);

create table if not exists auth.sessions (
  id          uuid        primary key default gen_random_uuid(),
  user_id     uuid        not null references auth.users (id) on delete cascade,
  method      text        not null,
  created_at  timestamptz not null default now()
);

-- Refresh tokens and e-mail link tokens are stored as SHA-256 digests only.
create table if not exists auth.refresh_tokens (
  token_hash  text        primary key,
  session_id  uuid        not null references auth.sessions (id) on delete cascade,
  revoked_at  timestamptz,
  created_at  timestamptz not null default now()
);

create table if not exists auth.one_time_tokens (
  token_hash  text        primary key,
  user_id     uuid        not null references auth.users (id) on delete cascade,
  kind        text        not null,
  email       text        not null,
  expires_at  timestamptz not null,
  created_at  timestamptz not null default now()
);

-- The e-mails a hosted project would send, readable over /__mailbox.
create table if not exists auth.mailbox (
  id          bigserial   primary key,
  recipient   text        not null,
  kind        text        not null,
  subject     text        not null,
  link        text        not null,
  redirect_to text        not null,
  sent_at     timestamptz not null default now()
);

create or replace function auth.uid() returns uuid
  language sql stable
  as $$
    select nullif(
      coalesce(
        nullif(current_setting('request.jwt.claim.sub', true), ''),
        nullif(current_setting('request.jwt.claims', true), '')::jsonb ->> 'sub'
      ), ''
    )::uuid
  $$;

create or replace function auth.role() returns text
  language sql stable
  as $$
    select coalesce(
      nullif(current_setting('request.jwt.claim.role', true), ''),
      nullif(current_setting('request.jwt.claims', true), '')::jsonb ->> 'role'
    )
  $$;

create or replace function auth.jwt() returns jsonb
  language sql stable
  as $$
    select coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
  $$;

grant execute on function auth.uid(), auth.role(), auth.jwt() to anon, authenticated, service_role;

-- Links asked for with a PKCE code challenge end in a one-time auth code that
-- the client exchanges with its code verifier.
alter table auth.one_time_tokens add column if not exists code_challenge text;
alter table auth.one_time_tokens add column if not exists code_challenge_method text;

create table if not exists auth.flow_state (
  auth_code_hash        text        primary key,
  user_id               uuid        not null references auth.users (id) on delete cascade,
  kind                  text        not null,
  code_challenge        text        not null,
  code_challenge_method text        not null,
  expires_at            timestamptz not null,
  created_at            timestamptz not null default now()
);
