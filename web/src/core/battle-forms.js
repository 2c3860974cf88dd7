// The game's further battle forms: forms a player picks before battle that the form rule
// of the team model (Mega, Alola, Galar, Hisui, Paldea, the gender forms of 876 and 902)
// does not take in, by species number, as PokéAPI variety names in the species record's
// order.
//
// Where the list comes from: the game's data set in the pokemon-showdown npm package, its
// champions mod (Dex.mod('champions'), formats data of data/mods/champions/), derived once
// by tools/derive-battle-forms.mjs: every form of a roster species that the mod lists as
// usable (tier not Illegal, not nonstandard), that is chosen before battle (not battle-only,
// not a Mega), that differs from its species in types, base stats or abilities (so
// cosmetic patterns such as Vivillon's or Alcremie's are left out), and that the form rule
// above does not already offer. Run the tool again when the game adds forms.

/** @type {Readonly<Record<number, readonly string[]>>} */
export const CHAMPIONS_BATTLE_FORMS = Object.freeze({
  479: Object.freeze(['rotom-heat', 'rotom-wash', 'rotom-frost', 'rotom-fan', 'rotom-mow']),
  670: Object.freeze(['floette-eternal']),
  678: Object.freeze(['meowstic-female']),
  711: Object.freeze(['gourgeist-small', 'gourgeist-large', 'gourgeist-super']),
  745: Object.freeze(['lycanroc-midnight', 'lycanroc-dusk']),
});

/**
 * Whether a variety is one of the game's further battle forms of its species.
 * @param {number|string} speciesId @param {unknown} varietyName a PokéAPI variety name
 */
export function isChampionsBattleForm(speciesId, varietyName) {
  const forms = CHAMPIONS_BATTLE_FORMS[Number(speciesId)];
  return Boolean(forms) && forms.includes(String(varietyName ?? '').toLowerCase());
}
