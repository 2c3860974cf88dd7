// The matchup grid's numbers: for every own Pokémon and every opponent, the best move each
// way with its range and knock-out verdict, and who moves first. Pure: plain sides in, plain
// cells out, no page. A cell is computed again only when one of its two sides or the field
// changed; the others come from the cache of the previous grid.
import { knockOutAnalysis } from '../core/knockout.js';
import { normalizeItemName } from '../core/names.js';
import { matchupDamage } from './calc-input.js';

/**
 * @typedef {import('./calc-input.js').MatchupSide} MatchupSide
 * @typedef {import('./calc-input.js').MatchupField} MatchupField
 * @typedef {import('../core/damage.js').DamageResult} DamageResult
 * @typedef {import('../core/knockout.js').KnockOut} KnockOut
 * @typedef {object} MatchupHalf one direction of a cell
 * @property {number} move the best move's position in the attacker's moves, −1 when no move deals damage
 * @property {'damage'|'immune'|'noMoves'} kind damage, every move without effect, or no damaging move at all
 * @property {number} min @property {number} max @property {number} minPct @property {number} maxPct
 * @property {KnockOut} knockOut the fewest uses up to four that can knock out, null beyond
 * @property {number} verdict 1 (OHKO), 2 (2HKO), 3 (3HKO or more, or no knock-out in four), 0 without damage
 * @typedef {'own'|'foe'|'tie'} SpeedOrder
 * @typedef {{out: MatchupHalf, in: MatchupHalf, speed: {order: SpeedOrder, own: number, foe: number}}} MatchupCell
 */

/**
 * The move that deals the most damage: the highest average, then the highest maximum, then
 * the earlier slot. Moves without damage (no effect, no power, not loaded) never win.
 * @param {Array<DamageResult|null|undefined>} outcomes one per move slot
 * @returns {number} its position, −1 when none deals damage
 */
export function bestMoveIndex(outcomes) {
  let best = -1;
  outcomes.forEach((outcome, i) => {
    if (outcome?.kind !== 'damage') return;
    const current = best >= 0 ? outcomes[best] : null;
    if (!current || outcome.avg > current.avg || (outcome.avg === current.avg && outcome.max > current.max)) best = i;
  });
  return best;
}

/** Speed factors of held items: Choice Scarf ×1.5, Iron Ball ×0.5, each floored. */
const SPEED_ITEMS = { 'choice-scarf': 1.5, 'iron-ball': 0.5 };

/**
 * The Speed a side moves with: its level-50 Speed stat, with its held item's factor.
 * @param {number} speed @param {string} [itemSlug]
 */
export function effectiveSpeed(speed, itemSlug) {
  const factor = SPEED_ITEMS[normalizeItemName(itemSlug)] ?? 1;
  return Math.floor((Number(speed) || 0) * factor);
}

/** Who moves first from two Speeds; equal Speeds are a tie. @param {number} own @param {number} foe @returns {SpeedOrder} */
export function speedOrder(own, foe) {
  if (own > foe) return 'own';
  if (foe > own) return 'foe';
  return 'tie';
}

/** The verdict class of a knock-out: 1, 2, or 3 for three or more uses and for none within four. @param {KnockOut} knockOut */
export function knockOutVerdict(knockOut) {
  if (!knockOut) return 3;
  return Math.min(3, knockOut.uses);
}

/**
 * One direction: every move of the attacker into the defender, and the best of them.
 * @param {MatchupSide} attacker @param {MatchupSide} defender @param {MatchupField} field
 * @returns {{half: MatchupHalf, calculations: number}}
 */
function direction(attacker, defender, field) {
  const moves = attacker.moves.filter(Boolean);
  const outcomes = attacker.moves.map((move) => (move ? matchupDamage(attacker, defender, move, field) : null));
  const best = bestMoveIndex(outcomes);
  const empty = { move: -1, min: 0, max: 0, minPct: 0, maxPct: 0, knockOut: null, verdict: 0 };
  if (best < 0) {
    const kind = outcomes.some((outcome) => outcome?.kind === 'immune') ? 'immune' : 'noMoves';
    return { half: { ...empty, kind }, calculations: moves.length };
  }
  const result = outcomes[best];
  const { knockOut } = knockOutAnalysis(result);
  return {
    half: {
      move: best,
      kind: 'damage',
      min: result.min,
      max: result.max,
      minPct: result.minPct,
      maxPct: result.maxPct,
      knockOut,
      verdict: knockOutVerdict(knockOut),
    },
    calculations: moves.length,
  };
}

/**
 * A side's identity for the cache: everything of it that a calculation reads.
 * @param {MatchupSide} side
 */
function matchupSideKey({ side, moves }) {
  const record = side.record ?? {};
  return [
    record.id,
    record.name,
    record._formName,
    (record.types ?? []).map((slot) => slot?.type?.name).join(','),
    side.stats.join(','),
    side.ability,
    side.item?.slug ?? '',
    moves.map((move) => move?.name ?? '').join(','),
  ].join('|');
}

/**
 * The grid of every own Pokémon against every opponent. `previous` is the cache the last
 * grid returned; cells whose sides and field are unchanged are taken from it.
 * @param {MatchupSide[]} own @param {MatchupSide[]} foes @param {MatchupField} field
 * @param {Map<string, MatchupCell>} [previous]
 * @returns {{cells: MatchupCell[][], cache: Map<string, MatchupCell>, calculations: number, computed: number}}
 *   cells by own row and opponent column; how many damage calculations ran, and for how many cells
 */
export function computeMatchupGrid(own, foes, field, previous = new Map()) {
  const fieldKey = JSON.stringify(field);
  const foeKeys = foes.map(matchupSideKey);
  /** @type {Map<string, MatchupCell>} */
  const cache = new Map();
  let calculations = 0;
  let computed = 0;
  const cells = own.map((mine) => {
    const mineKey = matchupSideKey(mine);
    return foes.map((foe, j) => {
      const key = `${mineKey}\u0000${foeKeys[j]}\u0000${fieldKey}`;
      let cell = previous.get(key) ?? cache.get(key);
      if (!cell) {
        const out = direction(mine, foe, field);
        const back = direction(foe, mine, field);
        const ownSpeed = effectiveSpeed(mine.side.stats[5], mine.side.item?.slug);
        const foeSpeed = effectiveSpeed(foe.side.stats[5], foe.side.item?.slug);
        cell = { out: out.half, in: back.half, speed: { order: speedOrder(ownSpeed, foeSpeed), own: ownSpeed, foe: foeSpeed } };
        calculations += out.calculations + back.calculations;
        computed += 1;
      }
      cache.set(key, cell);
      return cell;
    });
  });
  return { cells, cache, calculations, computed };
}

/**
 * @typedef {{outOhko: number, out2hko: number, inOhko: number, in2hko: number}} FoeSummary
 *   how many own Pokémon knock the opponent out in one or two uses of their best move, and
 *   how many of them the opponent's best move knocks out in one or two
 */

/**
 * The summary line of each opponent, from the grid's cells.
 * @param {MatchupCell[][]} cells @param {number} foeCount
 * @returns {FoeSummary[]}
 */
export function matchupSummary(cells, foeCount) {
  return Array.from({ length: foeCount }, (_, j) => {
    const counts = { outOhko: 0, out2hko: 0, inOhko: 0, in2hko: 0 };
    for (const row of cells) {
      const cell = row[j];
      if (!cell) continue;
      if (cell.out.verdict === 1) counts.outOhko += 1;
      if (cell.out.verdict === 2) counts.out2hko += 1;
      if (cell.in.verdict === 1) counts.inOhko += 1;
      if (cell.in.verdict === 2) counts.in2hko += 1;
    }
    return counts;
  });
}
