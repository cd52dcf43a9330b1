// The chosen generator page's own controls, built from the engine's layout of the
// page: its widgets in the window's order with the window's texts (labels, check box
// and radio texts, group captions), so that a page the engine adds shows here with
// its captions. A slider whose caption follows its value has it written by the
// engine as it moves (PageCaptions).
import { CheckBox, Fieldset, RadioChoice, Row, Slider, SpinBox } from './controls.js';

// The captions the sliders have written, as the window's labels and group boxes keep
// them: a caption no slider wrote shows its stored text.
export function PageCaptions(engine, pages, controlsByName) {
  let written = new Map();  // label or box name -> text
  let values = null;        // the slider positions captions were last written for

  function Follow(page, slider, position) {
    const pointer = engine.ccall('kalido_slider_caption', 'number', ['number', 'string', 'number'],
                                 [page, slider.name, position]);
    written.set(slider.captionLabel, engine.UTF8ToString(pointer));
  }

  // As the window's handlers do when a drawing's controls are set: each caption
  // slider whose position changed writes its caption. `recorded` (the captions kept
  // with a drawing of the browser's history) puts those back instead.
  function Shown(state, recorded) {
    if (recorded && typeof recorded === 'object') {
      written = new Map(Object.entries(recorded).filter(([, text]) => typeof text === 'string'));
    } else {
      for (const page of pages)
        for (const item of page.items) {
          if (item.kind !== 'slider' || !item.captionLabel) continue;
          const position = Number(state.values[item.name]);
          const before = values ? Number(values[item.name]) : controlsByName.get(item.name).start;
          if (position !== before) Follow(page.index, item, position);
        }
    }
    values = state.values;
  }

  return {
    Shown,
    // A slider moved on the page: its caption now, on the page too.
    Moved(page, slider, position, element) {
      Follow(page, slider, position);
      if (element) element.textContent = written.get(slider.captionLabel);
    },
    Text: (item) => written.get(item.name) ?? item.text,
    // The captions written so far, to keep with a drawing.
    Record: () => Object.fromEntries(written),
  };
}

// Builds the controls of generator page `page` (the engine's description of it) at
// the values of `state`; `change(name, value)` sets a control.
export function BuildPageControls(page, controlsByName, state, change, captions) {
  const built = [];
  const captionOf = new Map();  // label or box name -> the element showing its caption
  const boxes = new Map();      // group box name -> its frame, which takes what is inside
  const radioGroups = new Map();
  let lastLabel = null;  // the caption of the controls that follow it
  const place = (item, element) => {
    const box = item.inside && boxes.get(item.inside);
    if (box) box.append(element);
    else built.push(element);
  };
  const named = (input, labelName) => {
    const caption = labelName && captionOf.get(labelName);
    if (caption) input.setAttribute('aria-labelledby', caption.id);
  };
  for (const item of page.items) {
    const control = controlsByName.get(item.name);
    switch (item.kind) {
      case 'label':
      case 'wrappedlabel': {
        const text = document.createElement('p');
        text.className = 'page-caption';
        text.id = 'caption-' + item.name;
        text.dataset.item = item.name;
        text.textContent = captions.Text(item);
        captionOf.set(item.name, text);
        place(item, text);
        lastLabel = item.name;
        break;
      }
      case 'groupbox': {
        const box = Fieldset(captions.Text(item));
        const legend = box.querySelector('legend');
        legend.id = 'caption-' + item.name;
        legend.dataset.item = item.name;
        box.id = 'box-' + item.name;
        captionOf.set(item.name, legend);
        boxes.set(item.name, box);
        place(item, box);
        break;
      }
      case 'slider': {
        const labelName = item.captionLabel ?? lastLabel;
        const row = Slider(control, state, change, null, item.captionLabel
            ? (position) => captions.Moved(page.index, item, position, captionOf.get(item.captionLabel))
            : null);
        named(row.querySelector('input'), labelName);
        place(item, row);
        break;
      }
      case 'spin': {
        const row = SpinBox(control, state, change, null);
        named(row.querySelector('input'), lastLabel);
        place(item, row);
        break;
      }
      case 'checkbox':
        place(item, CheckBox(control, state, change, item.text));
        break;
      case 'radio': {
        // Loose radio buttons exclude each other within their group, one frame a group.
        if (!radioGroups.has(control.group)) {
          const group = document.createElement('fieldset');
          group.className = 'radio-buttons';
          radioGroups.set(control.group, group);
          built.push(group);
        }
        radioGroups.get(control.group).append(RadioChoice(control.group, item.text,
            state.values[item.name] === '1', () => change(item.name, '1')));
        break;
      }
      case 'radiogroup': {
        const group = Fieldset(item.text);
        const value = Number(state.values[item.name]);
        item.items.forEach((text, i) => group.append(
            RadioChoice(item.name, text, i === value, () => change(item.name, i))));
        built.push(group);
        break;
      }
      case 'combo': {
        const select = document.createElement('select');
        select.name = item.name;
        const value = Number(state.values[item.name]);
        item.items.forEach((text, i) => select.add(new Option(text, String(i), false, i === value)));
        select.addEventListener('change', () => change(item.name, select.value));
        built.push(Row(null, select));
        break;
      }
      // The "+.01" / "-.01" buttons: the spin box's own arrows and typed values step it here.
      case 'stepbutton':
        break;
    }
  }
  return built;
}
