// Drawing a random team: m Mega species from the Mega-capable part of the roster, then
// 6 − m others from the rest, all different, then shuffled. No seed; nothing repeats.
import { SLOT_COUNT, TEAM_FORMAT, TEAM_VERSION, emptySnapshotSlot, isoNow, teamName } from '../core/snapshot.js';

/** One element chosen uniformly: the one at floor(r × length). */
export function randomPick(list, random = Math.random) {
  return list[Math.floor(random() * list.length)];
}

/**
 * The species of a draw: Mega species first, then the others.
 * @param {number[]} roster @param {Iterable<number>} megaIds @param {number} megaCount 0, 1 or 2
 * @returns {{mega: number[], others: number[]}}
 */
export function drawRandomizerSpecies(roster, megaIds, megaCount, random = Math.random) {
  const megaSet = new Set(megaIds);
  const megaPool = roster.filter((id) => megaSet.has(id));
  const m = Math.max(0, Math.min(2, Math.trunc(Number(megaCount) || 0), megaPool.length));
  const mega = [];
  while (mega.length < m) {
    const id = randomPick(megaPool, random);
    if (!mega.includes(id)) mega.push(id);
  }
  const rest = roster.filter((id) => !mega.includes(id));
  const want = Math.min(6 - m, rest.length);
  const others = [];
  while (others.length < want) {
    const id = randomPick(rest, random);
    if (!others.includes(id)) others.push(id);
  }
  return { mega, others };
}

/** Shuffles six places in place: for i from 5 down to 1, swap i with floor(r × (i + 1)). */
export function shuffleTeam(team, random = Math.random) {
  for (let i = team.length - 1; i >= 1; i -= 1) {
    const j = Math.floor(random() * (i + 1));
    [team[i], team[j]] = [team[j], team[i]];
  }
  return team;
}

/**
 * Mega form records without repeats: a later record whose label (else name), lower-cased,
 * was seen before is dropped.
 */
export function uniqueMegaForms(records) {
  const seen = new Set();
  return records.filter((r) => {
    const key = String(r?._randomizerLabel || r?.name || '').toLowerCase();
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/**
 * The team snapshot a drawn team opens as in the builder: each member's species and form
 * (found again by its label, else its record's id), an empty moveset, no item, the default
 * nature and no Stat Points; the ability is left to the builder's first one.
 * @param {{id: number, form: any}[]} team @param {string} name @param {Date|number} [now]
 * @returns {import('../core/snapshot.js').TeamSnapshot}
 */
export function randomizerTeamSnapshot(team, name, now) {
  const slots = Array.from({ length: SLOT_COUNT }, (_, i) => {
    const member = team[i];
    const slot = emptySnapshotSlot();
    if (!member) return slot;
    slot.pokemonId = Number(member.id);
    slot.formLabel = (member.form && String(member.form._randomizerLabel || member.form._mcLabel || '')) || null;
    slot.formId = member.form?.id != null ? Number(member.form.id) : null;
    return slot;
  });
  return { format: TEAM_FORMAT, version: TEAM_VERSION, name: teamName(name), savedAt: isoNow(now), slots };
}
