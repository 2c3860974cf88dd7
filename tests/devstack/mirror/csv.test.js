// PokéAPI's CSV files as the mirror serves them, read with the app's own parser.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { useMirror, getText, getJson } from './support.js';
import { csvFields, addCsvNames } from '../../../web/src/data/csv.js';

const ctx = useMirror();
const csv = (file) => getText(`${ctx.url}/pokeapi-data/data/v2/csv/${file}`);

describe('CSV data files', () => {
  it("have PokéAPI's column heads", async () => {
    const heads = {
      'pokemon_species_names.csv': 'pokemon_species_id,local_language_id,name,genus',
      'move_names.csv': 'move_id,local_language_id,name',
      'ability_names.csv': 'ability_id,local_language_id,name',
      'type_names.csv': 'type_id,local_language_id,name',
      'item_names.csv': 'item_id,local_language_id,name',
      'pokemon_form_names.csv': 'pokemon_form_id,local_language_id,form_name,pokemon_name',
      'pokemon_abilities.csv': 'pokemon_id,ability_id,is_hidden,slot',
      'pokemon.csv': 'id,identifier,species_id,height,weight,base_experience,order,is_default',
    };
    for (const [file, head] of Object.entries(heads)) {
      const body = await csv(file);
      assert.equal(body.split('\n')[0], head, file);
      assert.ok(body.endsWith('\n'));
      const width = head.split(',').length;
      for (const line of body.split('\n').slice(1, -1)) assert.equal(csvFields(line).length, width, `${file}: ${line}`);
    }
    assert.equal((await fetch(`${ctx.url}/pokeapi-data/data/v2/csv/nothing.csv`)).status, 404);
  });

  it("give German (6) and English (9) names that the app's loader picks up", async () => {
    const species = await csv('pokemon_species_names.csv');
    const de = addCsvNames(species, 6, {});
    const en = addCsvNames(species, 9, {});
    assert.equal(Object.keys(de).length, 1025);
    assert.equal(de['1'], 'Bisasam');
    assert.equal(en['1'], 'Bulbasaur');
    assert.equal(de['25'], 'Pikachu');
    const types = await csv('type_names.csv');
    assert.equal(addCsvNames(types, 6, {})['10'], 'Feuer');
    assert.equal(addCsvNames(types, 9, {})['10'], 'Fire');
    assert.equal(Object.keys(addCsvNames(types, 6, {})).length, 19);
    // No package has German move names: the app falls back to English.
    const moves = await csv('move_names.csv');
    assert.deepEqual(addCsvNames(moves, 6, {}), {});
    assert.equal(addCsvNames(moves, 9, {})['85'], 'Thunderbolt');
  });

  it('quote names that hold commas', async () => {
    const moves = await csv('move_names.csv');
    const line = moves.split('\n').find((l) => l.includes('Volt Thunderbolt'));
    assert.equal(line, '719,9,"10,000,000 Volt Thunderbolt"');
    assert.deepEqual(csvFields(line), ['719', '9', '10,000,000 Volt Thunderbolt']);
  });

  it('agree with the REST records on ids, slugs and hidden abilities', async () => {
    const pokemon = (await csv('pokemon.csv')).split('\n').slice(1, -1).map(csvFields);
    const bySlug = Object.fromEntries(pokemon.map((r) => [r[1], r]));
    assert.deepEqual(bySlug.pikachu.slice(0, 3), ['25', 'pikachu', '25']);
    const alola = bySlug['raichu-alola'];
    assert.equal(alola[2], '26');
    assert.equal((await getJson(`${ctx.url}/pokeapi/api/v2/pokemon/${alola[0]}`)).name, 'raichu-alola');
    const abilities = (await csv('pokemon_abilities.csv')).split('\n').slice(1, -1).map(csvFields);
    const pika = abilities.filter((r) => r[0] === '25').map((r) => [r[1], r[2], r[3]]);
    assert.deepEqual(pika, [
      ['9', '0', '1'],
      ['31', '1', '3'],
    ]);
    const forms = addCsvNames(await csv('pokemon_form_names.csv'), 9, {});
    assert.equal(forms[alola[0]], 'Alolan Form');
    assert.equal(forms[bySlug['charizard-mega-x'][0]], 'Mega Charizard X');
  });
});
