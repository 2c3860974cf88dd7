-- Corvantis: account teams.
--
-- Run this once in the Supabase project (SQL editor, or `psql -f`). It is safe
-- to run again: it creates what is missing and replaces the policies.
--
-- One row per team kept in an account. `team_data` holds the team snapshot
-- ("corvantis-team", version 1) as JSON; `updated_at` is written by the app.
-- Row-level security lets a signed-in user reach only the rows whose
-- `user_id` is that user, for reading, adding, changing and removing; the
-- anonymous role gets nothing.

create table if not exists public.saved_teams (
  id          uuid        primary key default gen_random_uuid(),
  user_id     uuid        not null references auth.users (id) on delete cascade,
  name        text        not null default 'Mein Team',
  team_data   jsonb       not null,
  created_at  timestamptz not null default now(),
  updated_at  timestamptz not null default now()
);

-- One team is a few kilobytes; 256 KiB per row (of the stored JSON's text form) keeps
-- a single row from filling the project. NOT VALID: rows stored before are left
-- alone, every new or changed row is checked.
alter table public.saved_teams drop constraint if exists saved_teams_team_data_size;
alter table public.saved_teams add constraint saved_teams_team_data_size
  check (octet_length(team_data::text) <= 262144) not valid;

-- A team name is at most 60 characters, as the app's name field takes it. NOT VALID,
-- as above: longer names stored before stay readable.
alter table public.saved_teams drop constraint if exists saved_teams_name_length;
alter table public.saved_teams add constraint saved_teams_name_length
  check (char_length(name) <= 60) not valid;

-- At most 100 teams per account. Counted under a lock per user, so two inserts at the
-- same moment cannot both take the last place. Rows stored before are kept; an account
-- over the limit only cannot add more.
create or replace function public.saved_teams_row_limit() returns trigger
  language plpgsql
  set search_path = ''
as $$
begin
  if tg_op = 'UPDATE' and new.user_id is not distinct from old.user_id then
    return new;
  end if;
  perform pg_advisory_xact_lock(hashtextextended('saved_teams:' || new.user_id::text, 0));
  if (select count(*) from public.saved_teams where user_id = new.user_id) >= 100 then
    raise exception 'saved_teams_row_limit: at most 100 teams per account'
      using errcode = 'check_violation';
  end if;
  return new;
end;
$$;

drop trigger if exists saved_teams_row_limit on public.saved_teams;
create trigger saved_teams_row_limit
  before insert or update of user_id on public.saved_teams
  for each row execute function public.saved_teams_row_limit();

-- The list query filters by owner and sorts by the last change.
create index if not exists saved_teams_user_updated_idx
  on public.saved_teams (user_id, updated_at desc);

alter table public.saved_teams enable row level security;

revoke all on table public.saved_teams from anon;
grant select, insert, update, delete on table public.saved_teams to authenticated;

drop policy if exists "saved_teams_select_own" on public.saved_teams;
drop policy if exists "saved_teams_insert_own" on public.saved_teams;
drop policy if exists "saved_teams_update_own" on public.saved_teams;
drop policy if exists "saved_teams_delete_own" on public.saved_teams;

create policy "saved_teams_select_own" on public.saved_teams
  for select to authenticated
  using ((select auth.uid()) = user_id);

create policy "saved_teams_insert_own" on public.saved_teams
  for insert to authenticated
  with check ((select auth.uid()) = user_id);

-- USING picks the rows a user may change, WITH CHECK stops a change from
-- handing a row to someone else.
create policy "saved_teams_update_own" on public.saved_teams
  for update to authenticated
  using ((select auth.uid()) = user_id)
  with check ((select auth.uid()) = user_id);

create policy "saved_teams_delete_own" on public.saved_teams
  for delete to authenticated
  using ((select auth.uid()) = user_id);
