// The reference site's move list page of the game: one table whose rows carry
// the move name in the first cell and the effect text in the last.
import { championsMoves } from './champions.js';

const escape = (s) =>
  String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#39;');

/** @param {(s:string)=>string} text marks every name and text (hostile mode) */
export function serebiiMovesPage(text = (s) => s) {
  const rows = championsMoves()
    .filter((m) => m.inChampions)
    .sort((a, b) => a.name.localeCompare(b.name, 'en'))
    .map((m) => {
      const slug = m.name.toLowerCase().replace(/[^a-z0-9]+/g, '');
      const power = m.category === 'Status' || !m.power ? '--' : m.power;
      const acc = m.accuracy === true ? '101' : m.accuracy;
      return `<tr>
\t<td class="fooinfo"><a href="/attackdex-champions/${slug}.shtml">${escape(text(m.name))}</a></td>
\t<td class="cen"><img src="/pokedex-bw/type/${m.type.toLowerCase()}.gif" alt="${escape(m.type)}-type" border="0"></td>
\t<td class="cen"><img src="/pokedex-bw/type/${m.category.toLowerCase()}.png" alt="${escape(m.category)}" border="0"></td>
\t<td class="cen">${power}</td>
\t<td class="cen">${acc}</td>
\t<td class="cen">${m.pp}</td>
\t<td class="fooinfo">${escape(text(m.description || 'No additional effect.'))}</td>
</tr>`;
    });
  return `<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Pokémon Champions - Moves</title></head>
<body>
<div id="content">
<h1>Pokémon Champions Attackdex</h1>
<p>The list of every move available in Pokémon Champions.</p>
<table class="dextable">
<tr>
\t<td class="fooevo">Name</td>
\t<td class="fooevo">Type</td>
\t<td class="fooevo">Cat.</td>
\t<td class="fooevo">Att.</td>
\t<td class="fooevo">Acc.</td>
\t<td class="fooevo">PP</td>
\t<td class="fooevo">Effect</td>
</tr>
${rows.join('\n')}
</table>
</div>
</body>
</html>
`;
}
