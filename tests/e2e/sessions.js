// A session a person has with the program, as more than one test or bench runs it.
import { builderPage } from './pages/builder.js';
import { calcPage } from './pages/calc.js';
import { dexPage } from './pages/dex.js';

/**
 * Pikachu's Thunderbolt on Charizard, from the menu to the chosen move.
 * @param {import('playwright-core').Page} page
 */
export async function thunderboltOnCharizard(page) {
  const calc = calcPage(page);
  await page.click('#menuToggle');
  await page.click('#mainNav .nav[data-page="calc"]');
  await calc.ready();
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.typePokemon('def', 'charizard');
  await calc.waitForPokemon('def', 'Charizard');
  await calc.waitForMoves();
  await calc.pickMove(1, 'thunderbolt');
}

/**
 * One session online: the Pokédex and Pikachu's detail, a calculation, the team builder
 * with a Charizard; answers the calculation's result as shown.
 * @param {import('playwright-core').Page} page @param {string} baseUrl
 */
export async function onlineSession(page, baseUrl) {
  await page.goto(`${baseUrl}/index.html?page=dex`);
  const dex = dexPage(page);
  await dex.waitForList();
  await dex.search('25');
  await dex.openCard(25);
  await dex.waitForHeading('Pikachu');
  await dex.closeDetail();

  await thunderboltOnCharizard(page);
  const result = await page.locator('#damageResult').innerText();

  const builder = builderPage(page);
  await builder.open();
  await builder.ready();
  await builder.choosePokemon(0, 'charizard', 6);
  await page.waitForLoadState('networkidle');
  return { result };
}
