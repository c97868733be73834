// Writes resources/definitions/VadeVeVaruz.txt, the tag definitions source the build compiles:
// the hand-written HTML 4.01 definitions (resources/definitions/html401.txt) with what the current
// HTML standard adds, taken from the npm data packages of tools/npm (html-tag-names,
// html-element-attributes, aria-attributes) and described in Polish by descriptions-pl.mjs, and
// with what HTML5 made obsolete marked so in its description.
//
//   node tools/definitions/generate.mjs           write the file
//   node tools/definitions/generate.mjs --check   fail unless the file is what it would write and
//                                                 covers every element and attribute of the data

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as pl from './descriptions-pl.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const modules = path.join(top, 'tools/npm/node_modules');
const load = (name) => import(pathToFileURL(path.join(modules, name, 'index.js')).href);
const { htmlTagNames } = await load('html-tag-names');
const { htmlElementAttributes } = await load('html-element-attributes');
const { ariaAttributes } = await load('aria-attributes');
const cssData = JSON.parse(fs.readFileSync(path.join(modules, 'mdn-data/css/properties.json'), 'utf8'));

const basePath = path.join(top, 'resources/definitions/html401.txt');
const outPath = path.join(top, 'resources/definitions/VadeVeVaruz.txt');
const globals = htmlElementAttributes['*'];
const patterns = ['data-*', 'aria-*'];
const extraGlobals = ['role', ...Object.keys(pl.aria), ...patterns];

const attrName = (param) => param.split('=')[0].trim().toLowerCase();
const isObsoleteAttr = (element, name) =>
  pl.obsoleteAttributes.includes(name) || (pl.obsoleteOn[element] || []).includes(name);

function paramLines(name) {
  let kind = 7, text = '', values = '';
  if (pl.attributes[name]) [kind, text, values = ''] = pl.attributes[name];
  else if (pl.aria[name]) text = pl.aria[name];
  else if (name === 'aria-*') text = 'Stany i właściwości ARIA dla czytników ekranu: aria-nazwa="wartość"';
  else text = `Atrybut ${name}`;
  const lines = [`param: ${kind === 6 ? name : name + '=""'} | ${kind} | ${text}`];
  if (values) lines.push(`values: ${values}`);
  return lines;
}

// The base as blocks: groups (name -> attribute names) and tags (name -> line range).
const base = fs.readFileSync(basePath, 'utf8').split('\n');
const groups = {};
const tags = [];
for (let i = 0, group = null; i < base.length; ++i) {
  const line = base[i].trim();
  if (line.startsWith('group:')) group = groups[line.slice(6).trim()] = [];
  else if (line === 'end') group = null;
  else if (group && line.startsWith('param:')) group.push(attrName(line.slice(6).split('|')[0]));
  else if (line.startsWith('tag:')) {
    if (tags.length) tags[tags.length - 1].end = i;
    tags.push({ name: line.slice(4).split('|')[0].trim().toLowerCase(), start: i, end: base.length });
  } else if (line.startsWith('# ---') && tags.length && tags[tags.length - 1].end === base.length) {
    tags[tags.length - 1].end = i;
  }
}
function namesIn(lines) {
  const names = new Set();
  for (const raw of lines) {
    const line = raw.trim();
    if (line.startsWith('param:')) names.add(attrName(line.slice(6).split('|')[0]));
    if (line.startsWith('use:')) for (const n of groups[line.slice(4).trim()] || []) names.add(n);
  }
  return names;
}

// The global attributes no base tag or group lists: one group, used by every tag.
const listedInBase = new Set();
for (const t of tags) for (const n of namesIn(base.slice(t.start, t.end).filter((l) => !l.trim().startsWith('use:')))) listedInBase.add(n);
for (const names of Object.values(groups)) for (const n of names) listedInBase.add(n);
const globalGroup = [...new Set([...globals, ...extraGlobals])].filter((n) => !listedInBase.has(n));

function wanted(element) {
  const own = htmlElementAttributes[element] || [];
  return [...new Set([...globals, ...own, ...extraGlobals])];
}
const inputExtra = (element, name) => (element === 'input' && name === 'type' ? pl.inputTypes : '');

function additions(element, present) {
  const lines = [];
  for (const name of wanted(element)) {
    if (present.has(name)) continue;
    const written = paramLines(name);
    const extra = inputExtra(element, name);
    if (extra) written.push(`values: ${extra}`);
    lines.push(...written);
    present.add(name);
  }
  return lines;
}

function markObsolete(line, element) {
  const t = line.trim();
  if (t.startsWith('tag:') && pl.obsoleteElements.includes(element)) {
    const [name, ...rest] = t.slice(4).split('|');
    const text = rest.join('|').trim();
    if (!text.startsWith(pl.obsoleteMark)) return `tag: ${name.trim()} | ${pl.obsoleteMark}${text}`;
  }
  if (t.startsWith('param:')) {
    const fields = t.slice(6).split('|').map((f) => f.trim());
    const name = attrName(fields[0]);
    const obsolete = element ? isObsoleteAttr(element, name) : pl.obsoleteAttributes.includes(name);
    if (obsolete && !fields[2].startsWith(pl.obsoleteMark))
      return `param: ${fields[0]} | ${fields[1]} | ${pl.obsoleteMark}${fields.slice(2).join(' | ')}`;
  }
  return line;
}

groups.html5 = globalGroup;
const firstTag = tags[0].start;
let groupAt = firstTag;  // before the comment lines that head the first tag's section
while (groupAt > 0 && base[groupAt - 1].trim().startsWith('#')) --groupAt;
while (groupAt > 0 && base[groupAt - 1].trim() === '') --groupAt;
const groupLines = ['', 'group: html5', ...globalGroup.flatMap(paramLines), 'end'];

const out = [];
out.push('# GENERATED by tools/definitions/generate.mjs from resources/definitions/html401.txt and the');
out.push('# npm data packages of tools/npm; edit those (or tools/definitions/descriptions-pl.mjs), not this.');
const tagAt = new Map(tags.map((t) => [t.start, t]));
let current = null;
let inGroup = false;
for (let i = 0; i < base.length; ++i) {
  const line = base[i];
  const t = line.trim();
  if (tagAt.has(i)) current = tagAt.get(i);
  if (t.startsWith('group:')) inGroup = true;
  if (t === 'end') inGroup = false;
  const element = current && i < current.end ? current.name : null;
  if (i === groupAt) out.push(...groupLines);
  out.push(element || inGroup ? markObsolete(line, element) : line);
  // After a tag's last line (before the blank lines that end it), what the standard adds.
  if (element === '@styles') {
    let last = current.end - 1;
    while (last > current.start && base[last].trim() === '') --last;
    if (i === last) {
      const present = namesIn(base.slice(current.start, current.end));
      for (const [name, [kind, description, values]] of Object.entries(pl.cssProperties)) {
        if (present.has(name)) continue;
        out.push(`param: ${name} | ${kind} | ${description}`);
        if (values) out.push(`values: ${values}`);
      }
    }
  }
  if (current && element && !element.startsWith('@') && i < current.end) {
    let last = current.end - 1;
    while (last > current.start && base[last].trim() === '') --last;
    if (i === last) {
      const present = namesIn(base.slice(current.start, current.end));
      out.push('use: html5');
      for (const n of globalGroup) present.add(n);
      out.push(...additions(element, present));
    }
  }
}
while (out.length && out[out.length - 1].trim() === '') out.pop();
out.push('', '# --- HTML5 elements ------------------------------------------------------------------------', '');
const baseNames = new Set(tags.map((t) => t.name));
for (const [element, text] of Object.entries(pl.newElements).sort()) {
  if (baseNames.has(element)) continue;
  const uses = ['use: core', 'use: i18n', 'use: events', 'use: html5'];
  out.push(`tag: ${element} | ${text}`, ...uses);
  out.push(...additions(element, namesIn(uses)));
  out.push('');
}
const text = out.join('\n').replace(/\n+$/, '\n');

// Every element of the data is defined or skipped with a reason; every attribute of a defined
// element is listed for it, the ARIA ones through the aria-* pattern.
function coverage(written) {
  const faults = [];
  const blocks = new Map();
  let name = null;
  for (const raw of written.split('\n')) {
    const line = raw.trim();
    if (line.startsWith('tag:')) blocks.set((name = line.slice(4).split('|')[0].trim().toLowerCase()), []);
    else if (name && (line.startsWith('param:') || line.startsWith('use:'))) blocks.get(name).push(line);
  }
  for (const element of htmlTagNames)
    if (!blocks.has(element) && !pl.skippedElements[element]) faults.push(`element ${element} missing`);
  for (const [element, lines] of blocks) {
    if (element.startsWith('@')) continue;
    const present = namesIn(lines);
    for (const attribute of [...globals, ...(htmlElementAttributes[element] || [])])
      if (!present.has(attribute)) faults.push(`${element}: attribute ${attribute} missing`);
    if (!present.has('aria-*') || ariaAttributes.length === 0) faults.push(`${element}: aria-* missing`);
  }
  // The style page's properties are current CSS.
  for (const name of Object.keys(pl.cssProperties))
    if (!cssData[name] || cssData[name].status !== 'standard') faults.push(`CSS ${name} is not a standard property`);
  return faults;
}

if (process.argv.includes('--check')) {
  const faults = coverage(text);
  const shipped = fs.existsSync(outPath) ? fs.readFileSync(outPath, 'utf8') : '';
  if (shipped !== text) faults.push(`${path.relative(top, outPath)} is not what the generator writes: run it`);
  for (const fault of faults) console.error(fault);
  process.exit(faults.length ? 1 : 0);
}
fs.writeFileSync(outPath, text);
