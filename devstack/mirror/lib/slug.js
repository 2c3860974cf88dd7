// Names as PokéAPI spells its resource slugs: lower case, accents and
// punctuation dropped, words joined by hyphens ("Mr. Mime" → mr-mime,
// "Farfetch’d" → farfetchd, "10,000,000 Volt Thunderbolt" →
// 10-000-000-volt-thunderbolt).
export function slugify(name) {
  return String(name)
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/♀/g, '-f')
    .replace(/♂/g, '-m')
    .toLowerCase()
    .replace(/['’.:%]/g, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}

/** Pokémon Showdown's ids: lower-case letters and digits only. */
export function toId(name) {
  return String(name ?? '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '');
}

// Species whose default Pokémon PokéAPI names with a form suffix.
export const DEFAULT_POKEMON_SLUGS = {
  386: 'deoxys-normal',
  413: 'wormadam-plant',
  487: 'giratina-altered',
  492: 'shaymin-land',
  550: 'basculin-red-striped',
  555: 'darmanitan-standard',
  641: 'tornadus-incarnate',
  642: 'thundurus-incarnate',
  645: 'landorus-incarnate',
  647: 'keldeo-ordinary',
  648: 'meloetta-aria',
  678: 'meowstic-male',
  681: 'aegislash-shield',
  710: 'pumpkaboo-average',
  711: 'gourgeist-average',
  718: 'zygarde-50',
  741: 'oricorio-baile',
  745: 'lycanroc-midday',
  746: 'wishiwashi-solo',
  774: 'minior-red-meteor',
  778: 'mimikyu-disguised',
  849: 'toxtricity-amped',
  875: 'eiscue-ice',
  876: 'indeedee-male',
  877: 'morpeko-full-belly',
  892: 'urshifu-single-strike',
  902: 'basculegion-male',
  905: 'enamorus-incarnate',
  916: 'oinkologne-male',
  925: 'maushold-family-of-four',
  931: 'squawkabilly-green-plumage',
  964: 'palafin-zero',
  978: 'tatsugiri-curly',
  982: 'dudunsparce-two-segment',
};

const FEMALE_FORM_SPECIES = new Set([678, 876, 902, 916]);
const CAP_FORMS = new Set(['original', 'hoenn', 'sinnoh', 'unova', 'kalos', 'alola', 'partner', 'world']);

/** The PokéAPI slug of an alternative form, from its Showdown name. */
export function formSlug(num, showdownName) {
  let slug = slugify(showdownName);
  const base = slug.split('-')[0];
  if (FEMALE_FORM_SPECIES.has(num)) slug = slug.replace(/-f$/, '-female');
  if (num === 25 && CAP_FORMS.has(slug.slice(base.length + 1))) slug += '-cap';
  if (num === 931) slug += '-plumage';
  slug = slug.replace(/-(alola)-totem$/, '-totem-$1');
  return slug;
}
