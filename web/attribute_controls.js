// The controls of the Line Width, Color and Mask pages, under the window's captions
// and with its rules: the width slider shows only while "Line width depends of
// length" is checked, and "Invert mask" takes clicks only while the mask is used.
import { CheckBox, Fieldset, RadioChoice, Slider } from './controls.js';

const COLOR_CHOICES = ['Default', 'Random', 'Color Map', 'Rnd Color Map'];

function Page(title) {
  const page = Fieldset(title);
  page.classList.add('attribute-page');
  return page;
}

// `controls` maps a control's name to its description; `change(name, value)` sets one;
// `pictureButtons(kind, page)` gives the picture buttons of the Color (kind 0) and
// Mask (kind 1) pages.
export function BuildAttributeControls(controls, state, change, pictureButtons) {
  const lineWidth = Page('Line Width');
  const widthMax = Slider(controls.get('LW_1'), state, change, 'Max. line width');
  widthMax.hidden = state.values.LW_CB1 !== '1';
  lineWidth.append(CheckBox(controls.get('LW_CB1'), state, change, 'Line width depends of length'),
                   widthMax);

  const color = Page('Color');
  for (const [legend, prefix] of [['Line color', 'Color_LC'], ['Fill color', 'Color_FC']]) {
    const group = Fieldset(legend);
    COLOR_CHOICES.forEach((caption, i) => {
      const name = prefix + (i + 1);
      group.append(RadioChoice(controls.get(name).group, caption, state.values[name] === '1',
                               () => change(name, '1')));
    });
    color.append(group);
  }
  color.append(pictureButtons(0, color));

  const mask = Page('Mask');
  const invert = CheckBox(controls.get('Mask_CB2'), state, change, 'Invert mask');
  invert.querySelector('input').disabled = state.values.Mask_CB1 !== '1';
  mask.append(CheckBox(controls.get('Mask_CB1'), state, change, 'Use object placement mask'), invert,
              pictureButtons(1, mask));
  return [lineWidth, color, mask];
}
