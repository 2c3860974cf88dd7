// English names of alternative forms in PokéAPI's wording: "Alolan Form" /
// "Alolan Raichu", "Mega Charizard X", "Wash Rotom", "Origin Forme".

const FORM_WORDS = { alola: 'Alolan Form', galar: 'Galarian Form', hisui: 'Hisuian Form', paldea: 'Paldean Form', gmax: 'Gigantamax' };
const REGIONAL_ADJECTIVE = { alola: 'Alolan', galar: 'Galarian', hisui: 'Hisuian', paldea: 'Paldean' };

/** English form and Pokémon names of an alternative form, in PokéAPI's wording. */
export function englishFormNames(w, mon) {
  const species = w.species.get(mon.speciesId);
  const base = w.src.speciesNames.en[species.id - 1] ?? species.sd.name;
  const forme = mon.sd.forme ?? '';
  const suffix = mon.slug.slice(species.slug.length + 1);
  const mega = /^Mega(?:-([XYZ]))?$/.exec(forme);
  if (mega) {
    const name = `Mega ${base}${mega[1] ? ` ${mega[1]}` : ''}`;
    return { form: name, pokemon: name };
  }
  const key = suffix.split('-')[0];
  if (REGIONAL_ADJECTIVE[key] && suffix === key) return { form: FORM_WORDS[key], pokemon: `${REGIONAL_ADJECTIVE[key]} ${base}` };
  if (suffix === 'gmax') return { form: 'Gigantamax', pokemon: `Gigantamax ${base}` };
  if (species.id === 479) return { form: `${forme} Rotom`, pokemon: `${forme} Rotom` };
  const words = forme.replace(/-/g, ' ');
  const form = /Forme?$/.test(words)
    ? words
    : `${words} ${species.id === 487 || species.id === 386 || species.id === 641 || species.id === 642 || species.id === 645 || species.id === 905 ? 'Forme' : 'Form'}`;
  return { form, pokemon: `${base} (${form})` };
}

const GERMAN_REGION_FORM = { alola: 'Alola-Form', galar: 'Galar-Form', hisui: 'Hisui-Form', paldea: 'Paldea-Form' };
const GERMAN_ROTOM = { Heat: 'Hitze-Rotom', Wash: 'Wasch-Rotom', Frost: 'Frost-Rotom', Fan: 'Wirbel-Rotom', Mow: 'Schneid-Rotom' };

/**
 * German form names where PokéAPI's German wording follows a fixed pattern: regional forms
 * ("Alola-Form"), Megas ("Mega-Glurak X"), Gigantamax and Rotom's appliances. Others have
 * no German row, as many forms at PokéAPI.
 * @returns {{form: string, pokemon: string}|null}
 */
export function germanFormNames(w, mon) {
  const species = w.species.get(mon.speciesId);
  const base = w.src.speciesNames.de?.[species.id - 1] ?? species.sd.name;
  const forme = mon.sd.forme ?? '';
  const suffix = mon.slug.slice(species.slug.length + 1);
  const mega = /^Mega(?:-([XYZ]))?$/.exec(forme);
  if (mega) {
    const name = `Mega-${base}${mega[1] ? ` ${mega[1]}` : ''}`;
    return { form: name, pokemon: name };
  }
  if (GERMAN_REGION_FORM[suffix])
    return { form: GERMAN_REGION_FORM[suffix], pokemon: `${GERMAN_REGION_FORM[suffix].replace('-Form', '')}-${base}` };
  if (suffix === 'gmax') return { form: 'Gigantamax', pokemon: `Gigadynamax-${base}` };
  if (species.id === 479 && GERMAN_ROTOM[forme]) return { form: GERMAN_ROTOM[forme], pokemon: GERMAN_ROTOM[forme] };
  return null;
}
