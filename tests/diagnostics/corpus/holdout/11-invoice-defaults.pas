{ SPDX-License-Identifier: MIT }
type
  TRoundingMode = (rmNone, rmHalfUp, rmBankers);

  TInvoiceDefaults = record
    CurrencyCode: string[3];
    TaxRate: Currency;
    DiscountPercent: Real;
    Rounding: TRoundingMode;
    PaymentDays: Integer;
    FooterText: string;
    NextNumber: Int64;
    ShowLogo: Boolean;
    LateFee: Currency;
  end;

const
  StandardTerms: Integer = 30;
  InvoicePrefix: string = 'INV-';
