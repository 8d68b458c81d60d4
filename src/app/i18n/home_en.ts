<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="nearby_vegan_places">
        <source>Nearby vegan places</source>
        <translation>Nearby vegan places</translation>
    </message>
    <message id="food_fact_day">
        <source>Food fact of the day</source>
        <translation>Food fact of the day</translation>
    </message>
    <message id="fact1">
        <source>Dry lentils are about one quarter protein by weight.</source>
        <translation>Dry lentils are about one quarter protein by weight.</translation>
    </message>
    <message id="fact2">
        <source>Many red sweets owe their colour to carmine (E120), a dye made from crushed cochineal insects.</source>
        <translation>Many red sweets owe their colour to carmine (E120), a dye made from crushed cochineal insects.</translation>
    </message>
    <message id="fact3">
        <source>Gelatine is made from animal skin and bones; agar, a seaweed gel, sets desserts just as well.</source>
        <translation>Gelatine is made from animal skin and bones; agar, a seaweed gel, sets desserts just as well.</translation>
    </message>
    <message id="fact4">
        <source>Some wines and beers are cleared with fish bladder, gelatine or egg white, and the label does not have to say so.</source>
        <translation>Some wines and beers are cleared with fish bladder, gelatine or egg white, and the label does not have to say so.</translation>
    </message>
    <message id="fact5">
        <source>A litre of oat drink takes far less land and water to make than a litre of cow's milk.</source>
        <translation>A litre of oat drink takes far less land and water to make than a litre of cow's milk.</translation>
    </message>
    <message id="fact6">
        <source>Aquafaba, the liquid in a can of chickpeas, whips into a foam that bakes like meringue.</source>
        <translation>Aquafaba, the liquid in a can of chickpeas, whips into a foam that bakes like meringue.</translation>
    </message>
    <message id="fact7">
        <source>A spoonful of ground flaxseed or chia seeds soaked in water can stand in for an egg in baking.</source>
        <translation>A spoonful of ground flaxseed or chia seeds soaked in water can stand in for an egg in baking.</translation>
    </message>
    <message id="fact8">
        <source>Nutritional yeast tastes cheesy, and many brands add vitamin B12.</source>
        <translation>Nutritional yeast tastes cheesy, and many brands add vitamin B12.</translation>
    </message>
    <message id="fact9">
        <source>Vitamin B12 is made by bacteria, not by plants or animals; vegans get it from fortified foods or supplements.</source>
        <translation>Vitamin B12 is made by bacteria, not by plants or animals; vegans get it from fortified foods or supplements.</translation>
    </message>
    <message id="fact10">
        <source>Tofu is made by curdling soy milk and pressing the curds, much as cheese is made from milk.</source>
        <translation>Tofu is made by curdling soy milk and pressing the curds, much as cheese is made from milk.</translation>
    </message>
    <message id="fact11">
        <source>Tempeh comes from Indonesia: whole soybeans bound into a firm cake by fermentation.</source>
        <translation>Tempeh comes from Indonesia: whole soybeans bound into a firm cake by fermentation.</translation>
    </message>
    <message id="fact12">
        <source>Shellac (E904), the shiny glaze on some sweets and fruit, is made by the lac insect.</source>
        <translation>Shellac (E904), the shiny glaze on some sweets and fruit, is made by the lac insect.</translation>
    </message>
    <message id="fact13">
        <source>L-cysteine (E920), used to soften some bread dough, can be made from feathers.</source>
        <translation>L-cysteine (E920), used to soften some bread dough, can be made from feathers.</translation>
    </message>
    <message id="fact14">
        <source>Most vitamin D3 is made from lanolin in sheep's wool; vitamin D2 and D3 from lichen are vegan.</source>
        <translation>Most vitamin D3 is made from lanolin in sheep's wool; vitamin D2 and D3 from lichen are vegan.</translation>
    </message>
    <message id="fact15">
        <source>Whey and casein are milk proteins that can turn up in crisps, bread and sausages.</source>
        <translation>Whey and casein are milk proteins that can turn up in crisps, bread and sausages.</translation>
    </message>
    <message id="fact16">
        <source>Plain dark chocolate often contains no milk, but check the label for milk fat or butterfat.</source>
        <translation>Plain dark chocolate often contains no milk, but check the label for milk fat or butterfat.</translation>
    </message>
    <message id="fact17">
        <source>Peanuts are not nuts but legumes, like beans and peas.</source>
        <translation>Peanuts are not nuts but legumes, like beans and peas.</translation>
    </message>
    <message id="fact18">
        <source>Eaten over a day, beans and grains together supply every essential amino acid.</source>
        <translation>Eaten over a day, beans and grains together supply every essential amino acid.</translation>
    </message>
    <message id="fact19">
        <source>Bees make honey from nectar for their own winter food; maple syrup and agave syrup are vegan sweeteners.</source>
        <translation>Bees make honey from nectar for their own winter food; maple syrup and agave syrup are vegan sweeteners.</translation>
    </message>
    <message id="fact20">
        <source>Classic Worcestershire sauce contains anchovies.</source>
        <translation>Classic Worcestershire sauce contains anchovies.</translation>
    </message>
    <message id="fact21">
        <source>Some white cane sugar is whitened by filtering it through bone char.</source>
        <translation>Some white cane sugar is whitened by filtering it through bone char.</translation>
    </message>
    <message id="fact22">
        <source>Traditional soy sauce is brewed from soybeans, wheat, salt and water.</source>
        <translation>Traditional soy sauce is brewed from soybeans, wheat, salt and water.</translation>
    </message>
    <message id="fact23">
        <source>Seitan is made from wheat gluten and has a chewy, meat-like bite.</source>
        <translation>Seitan is made from wheat gluten and has a chewy, meat-like bite.</translation>
    </message>
    <message id="fact24">
        <source>The word "vegan" was coined in England in 1944, when the Vegan Society was founded.</source>
        <translation>The word "vegan" was coined in England in 1944, when the Vegan Society was founded.</translation>
    </message>
    <message id="fact25">
        <source>The emulsifier E471 can be made from plant or animal fat, and labels rarely say which.</source>
        <translation>The emulsifier E471 can be made from plant or animal fat, and labels rarely say which.</translation>
    </message>
    <message id="fact26">
        <source>A cup of cooked chickpeas holds about 12 grams of fibre.</source>
        <translation>A cup of cooked chickpeas holds about 12 grams of fibre.</translation>
    </message>
</context>
</TS>
