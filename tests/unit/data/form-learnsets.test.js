// The learnable-move rule against the game's own data: the data mirror's copy of the
// community data set and PokéAPI records, with the simulator package's team validator for
// the game's doubles format as the reference for what a form can learn.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { stubFetch, jsonResponse } from './fetch-stub.js';
import { championsLearnsets, championsMoves } from '../../../devstack/mirror/lib/champions.js';
import { findPokemon, pokemonRecord, speciesRecord } from '../../../devstack/mirror/lib/pokeapi.js';
import { showdownFile } from '../../../devstack/mirror/lib/source.js';
import { getWorld } from '../../../devstack/mirror/lib/world.js';
import { CHAMPIONS_BATTLE_FORMS } from '../../../web/src/core/battle-forms.js';
import { getChampionsMovesForPokemon } from '../../../web/src/data/champions.js';
import { normMoveName } from '../../../web/src/core/names.js';

const { TeamValidator } = createRequire(import.meta.url)('pokemon-showdown');
const validator = TeamValidator.get('gen9championsvgc2026regmb');
const dex = validator.dex;
const gameMoves = dex.moves.all().filter((move) => !move.isNonstandard);

/** What the validator lets a species (simulator name) learn, as normalized move names. */
function validatorMoves(name) {
  const species = dex.species.get(name);
  assert.ok(species.exists, name);
  return gameMoves.filter((move) => !validator.checkCanLearn(move, species, validator.allSources(species), {})).map((move) => move.id);
}

const learnsets = championsLearnsets();
const moves = championsMoves();
const stub = stubFetch((url) => {
  if (url.endsWith('moves/moves.json')) return jsonResponse(moves);
  if (url.endsWith('learnsets/learnsets.json')) return jsonResponse(learnsets);
  if (url.includes('data/mods/champions/moves.ts')) return new Response(showdownFile('data/mods/champions/moves.ts'));
  return new Response('', { status: 404 });
});
after(() => stub.restore());

/** The rule's list for a PokéAPI form name, as a caller builds the record (species id set). */
async function offered(formName) {
  const mon = findPokemon(formName, {});
  assert.ok(mon, formName);
  const record = { ...pokemonRecord(mon), speciesId: mon.speciesId };
  const species = speciesRecord(getWorld().species.get(mon.speciesId), {});
  return (await getChampionsMovesForPokemon(record, species)).map((entry) => normMoveName(entry.name));
}

// PokéAPI name, the simulator's name, one move the form learns and its species' default form does not.
const FORMS = [
  ['rotom-heat', 'Rotom-Heat', 'Overheat'],
  ['rotom-wash', 'Rotom-Wash', 'Hydro Pump'],
  ['rotom-frost', 'Rotom-Frost', 'Blizzard'],
  ['rotom-fan', 'Rotom-Fan', 'Air Slash'],
  ['rotom-mow', 'Rotom-Mow', 'Leaf Storm'],
  ['floette-eternal', 'Floette-Eternal', 'Light of Ruin'],
  ['meowstic-female', 'Meowstic-F', 'Extrasensory'],
  ['lycanroc-midnight', 'Lycanroc-Midnight', 'Counter'],
  ['lycanroc-dusk', 'Lycanroc-Dusk', 'Crush Claw'],
  ['raichu-alola', 'Raichu-Alola', 'Psychic'],
  ['ninetales-alola', 'Ninetales-Alola', 'Aurora Veil'],
  ['persian-alola', 'Persian-Alola', 'Burning Jealousy'],
  ['arcanine-hisui', 'Arcanine-Hisui', 'Head Smash'],
  ['slowbro-galar', 'Slowbro-Galar', 'Shell Side Arm'],
  ['tauros-paldea-combat', 'Tauros-Paldea-Combat', 'Body Press'],
  ['tauros-paldea-blaze', 'Tauros-Paldea-Blaze', 'Fire Spin'],
  ['tauros-paldea-aqua', 'Tauros-Paldea-Aqua', 'Aqua Jet'],
  ['typhlosion-hisui', 'Typhlosion-Hisui', 'Infernal Parade'],
  ['slowking-galar', 'Slowking-Galar', 'Eerie Spell'],
  ['samurott-hisui', 'Samurott-Hisui', 'Ceaseless Edge'],
  ['zoroark-hisui', 'Zoroark-Hisui', 'Bitter Malice'],
  ['stunfisk-galar', 'Stunfisk-Galar', 'Snap Trap'],
  ['goodra-hisui', 'Goodra-Hisui', 'Heavy Slam'],
  ['avalugg-hisui', 'Avalugg-Hisui', 'Mountain Gale'],
  ['decidueye-hisui', 'Decidueye-Hisui', 'Triple Arrows'],
];

test('every battle and regional form is offered a move of its own that its default form cannot learn', async () => {
  for (const [formName, simName, move] of FORMS) {
    const key = normMoveName(move);
    const base = dex.species.get(dex.species.get(simName).baseSpecies).name;
    assert.ok(validatorMoves(simName).includes(key), `${simName} learns ${move}`);
    assert.ok(!validatorMoves(base).includes(key), `${base} cannot learn ${move}`);
    assert.ok((await offered(formName)).includes(key), `${formName} is offered ${move}`);
  }
});

test("each battle form's list is the one the validator accepts for that form", async () => {
  const battleForms = Object.values(CHAMPIONS_BATTLE_FORMS).flat();
  const simName = (formName) => dex.species.get(formName.replace(/-female$/, '-f')).name;
  assert.equal(battleForms.length, 12);
  for (const formName of battleForms) {
    assert.deepEqual((await offered(formName)).sort(), validatorMoves(simName(formName)).sort(), formName);
  }
});

test("default forms and Megas keep their species' list", async () => {
  const rotom = await offered('rotom');
  assert.ok(!rotom.includes('hydropump'), 'base Rotom has no Hydro Pump');
  assert.deepEqual(rotom.sort(), validatorMoves('Rotom').sort());
  assert.deepEqual((await offered('lycanroc-midday')).sort(), validatorMoves('Lycanroc').sort());
  assert.deepEqual((await offered('garchomp-mega')).sort(), (await offered('garchomp')).sort());
});
