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
          document.querySelector(`#${id} .calc-preview-name`)?.textContent === n && !document.getElementById(ability).disabled,
        [s === 'atk' ? 'attackerPreview' : 'defenderPreview', name, `${side(s)}Ability`],
      ),
    /**
     * Types a name into a side's box and confirms the first suggestion with Enter, then
     * waits for its stats (names need not be known, as with hostile texts).
     */
    async pokemonByEnter(s, text) {
      await calc.typePokemon(s, text);
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        (id) => document.querySelector(`#${id} .calc-preview-stats`)?.textContent.includes('KP'),
        s === 'atk' ? 'attackerPreview' : 'defenderPreview',
      );
    },
    /** Types into the first move box and clicks the first suggestion. */
    async moveBySuggestion(text) {
      await page.click('#moveSearch');
      await page.locator('#moveSearch').pressSequentially(text);
      await page.click('#moveSuggestions .calc-suggest');
    },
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
    /** Waits until the defender's move inputs are enabled (its move list has arrived). */
    waitForDefenderMoves: () => page.waitForFunction(() => !document.getElementById('defMoveSearch').disabled),
    /** Types a move into one of the defender's slots (1 to 4) and confirms it with Enter. */
    async pickDefenderMove(slot, text) {
      const id = slot === 1 ? '#defMoveSearch' : `#defMoveSearch${slot}`;
      await page.click(id);
      await page.locator(id).pressSequentially(text);
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        ([sel, t]) => document.querySelector(sel).value.trim().toLowerCase().startsWith(t),
        [id, text.toLowerCase()],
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
    chosenItem: (s) =>
      page.evaluate(
        (id) => {
          const select = document.getElementById(id);
          return select.options[select.selectedIndex]?.textContent ?? '';
        },
        `${side(s)}Item`,
      ),
    visibleItems: (s) =>
      page.evaluate((id) => [...document.getElementById(id).options].filter((o) => !o.hidden).map((o) => o.textContent), `${side(s)}Item`),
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
    /** The analysis panel, once it shows a knock-out line. */
    async analysis() {
      await page.waitForFunction(() => document.querySelector('#calcAnalysis .calc-ko-line'));
      return page.evaluate(() => {
        const panel = document.getElementById('calcAnalysis');
        const texts = (sel) => [...panel.querySelectorAll(sel)].map((el) => el.textContent);
        return {
          ko: texts('.calc-ko-line'),
          rolls: texts('.calc-rolls'),
          notes: texts('.calc-doubles-notes').join(' · '),
          description: panel.querySelector('#calcDescription')?.textContent ?? '',
        };
      });
    },
    /** The rows of the four move slots. */
    moveRows: () =>
      page.evaluate(() =>
        [...document.querySelectorAll('#calcMoveRows .calc-move-row')].map((row) => ({
          direction: row.dataset.direction,
          slot: row.dataset.slot,
          name: row.querySelector('.calc-row-name')?.textContent ?? '',
          badge: row.querySelector('.champ-type')?.textContent ?? '',
          range: row.querySelector('.calc-row-range')?.textContent ?? '',
          ko: row.querySelector('.calc-row-ko')?.textContent ?? '',
          active: row.classList.contains('is-active'),
        })),
      ),
    /** Clicks the row of a move slot (1 to 4) and waits for that move's result. */
    async activateRow(slot) {
      const id = slot === 1 ? 'moveSearch' : `moveSearch${slot}`;
      await page.click(`#calcMoveRows .calc-move-row[data-slot="${slot - 1}"]`);
      await page.waitForFunction((inputId) => {
        const name = document.getElementById(inputId).value.toLowerCase();
        const line = document.querySelector('#damageResult .damage-muted')?.textContent.toLowerCase() ?? '';
        return line.startsWith(`${name} ·`) && !document.querySelector('#calcAnalysis .calc-stale');
      }, id);
    },
    /** Opens the doubles effects group of the field card. */
    openDoubles: () =>
      page.evaluate(() => {
        document.getElementById('doublesEffects').open = true;
      }),
    /** How many out-of-date marks are visible. */
    staleMarks: () =>
      page.evaluate(
        () =>
          [...document.querySelectorAll('#calc .calc-stale')].filter((el) => el.offsetParent !== null || el.closest('#calcResultSummary'))
            .length,
      ),
    /** Waits until the result's number changes from a given text. */
    waitForResultChange: (before) =>
      page.waitForFunction((b) => (document.querySelector('#damageResult .damage-number')?.textContent ?? '') !== b, before),
  };
  return calc;
}
