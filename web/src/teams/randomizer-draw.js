// Drawing a random team: m Mega species from the Mega-capable part of the roster, then
// 6 − m others from the rest, all different, then shuffled. No seed; nothing repeats.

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
