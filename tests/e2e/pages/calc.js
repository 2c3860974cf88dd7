// Page object of the battle calculator: combatant cards, move slots, field and result.

/** @param {import('playwright-core').Page} page */
export function calcPage(page) {
  const side = (s) => (s === 'atk' ? 'atk' : 'def');
  const calc = {
    page,
    /** Waits until the page is set up (the nature choices are filled). */
    ready: () => page.waitForFunction(() => document.querySelectorAll('#atkNature option').length === 25),
    /** Waits until the item list has filled the item choices. */
    itemsReady: () => page.waitForFunction(() => document.querySelectorAll('#atkItem option').length > 1),
    /** Types into a side's Pokémon box, key by key, as a person does. */
    async typePokemon(s, text) {
      await page.click(`#${side(s)}Search`);
      await page.fill(`#${side(s)}Search`, '');
      await page.locator(`#${side(s)}Search`).pressSequentially(text);
    },
    searchText: (s) => page.inputValue(`#${side(s)}Search`),
    suggestions: (s) => page.locator(`#${side(s)}Suggestions .calc-suggest span > span`).allTextContents(),
    preview: (s) => page.locator(s === 'atk' ? '#attackerPreview' : '#defenderPreview').innerText(),
    previewName: (s) => page.locator(`${s === 'atk' ? '#attackerPreview' : '#defenderPreview'} .calc-preview-name`).textContent(),
    /** Waits until a side's preview shows a loaded Pokémon of that name (its abilities have arrived). */
    waitForPokemon: (s, name) =>
      page.waitForFunction(
        ([id, n, ability]) =>
          document.querySelector(`#${id} .calc-preview-name`)?.textContent === n &&
          !document.getElementById(ability).disabled,
        [s === 'atk' ? 'attackerPreview' : 'defenderPreview', name, `${side(s)}Ability`],
      ),
    /** Waits until the attacker's move inputs are enabled (its move list has arrived). */
    waitForMoves: () => page.waitForFunction(() => !document.getElementById('moveSearch').disabled),
    choose: (s, control, value) => page.selectOption(`#${side(s)}${control}`, value),
    setStage: (id, value) => page.selectOption(`#${id}`, value),
    abilityOptions: (s) => page.locator(`#${side(s)}Ability option`).allTextContents(),
    chooseAbility: (s, label) => page.selectOption(`#${side(s)}Ability`, { label }),
    /**
     * Types a move into a slot (1 to 4), confirms with Enter and waits for that move's
     * result (typing picks shorter names on the way, Thunder before Thunderbolt).
     */
    async pickMove(slot, text, { calculated = true } = {}) {
      const id = slot === 1 ? '#moveSearch' : `#moveSearch${slot}`;
      await page.click(id);
      await page.locator(id).pressSequentially(text);
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        ([sel, t, calc]) => {
          const value = document.querySelector(sel).value.trim().toLowerCase();
          const line = document.querySelector('#damageResult .damage-muted')?.textContent.toLowerCase() ?? '';
          const name = document.querySelector('#moveInfo strong')?.textContent.toLowerCase() ?? '';
          return value.startsWith(t) && name.startsWith(value) && (!calc || line.startsWith(`${name} ·`));
        },
        [id, text.toLowerCase(), calculated],
      );
    },
    moveInfo: () => page.locator('#moveInfo').innerText(),
    hitCounts: () => page.locator('#hitCount option').allTextContents(),
    chosenHitCount: () => page.inputValue('#hitCount'),
    chooseHits: (n) => page.selectOption('#hitCount', String(n)),
    setField: (value) => page.selectOption('#fieldStatus', value),
    setWeather: (value) => page.selectOption('#weatherStatus', value),
    targetAreas: () => page.locator('#targetArea option').allTextContents(),
    chosenTargetArea: () => page.inputValue('#targetArea'),
    typeOverrideShown: () => page.locator('#defTypeOverrideWrap').isVisible(),
    chooseTypeOverride: (slug) => page.selectOption('#defTypeOverride', slug),
    searchItem: (s, text) => page.fill(`#${side(s)}ItemSearch`, text),
    chosenItem: (s) => page.evaluate((id) => {
      const select = document.getElementById(id);
      return select.options[select.selectedIndex]?.textContent ?? '';
    }, `${side(s)}Item`),
    visibleItems: (s) => page.evaluate((id) => [...document.getElementById(id).options].filter((o) => !o.hidden).map((o) => o.textContent), `${side(s)}Item`),
    switchCombatants: () => page.click('#switchCombatants'),
    calculate: () => page.click('#calcButton'),
    /** The result box's lines, once it shows a number or a message. */
    async result() {
      await page.waitForFunction(() => document.querySelector('#damageResult .damage-box'));
      return page.evaluate(() => {
        const box = document.querySelector('#damageResult .damage-box');
        const text = (sel) => box.querySelector(sel)?.textContent ?? '';
        return {
          number: text('.damage-number'),
          percent: text('.damage-percent'),
          caption: text('.hpbar-label'),
          muted: [...box.querySelectorAll('.damage-muted')].map((el) => el.textContent),
          message: box.children.length ? '' : box.textContent,
        };
      });
    },
    /** Waits until the result's number changes from a given text. */
    waitForResultChange: (before) =>
      page.waitForFunction((b) => (document.querySelector('#damageResult .damage-number')?.textContent ?? '') !== b, before),
  };
  return calc;
}
